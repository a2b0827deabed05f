// The room table's storage and its reset.
#include "zone/room_table.h"

#include "zone/directions.h"

// emptyString is defined first, so that it is built before the rooms and outlives them.
const std::string emptyString;
Room rooms[MAX_ROOMS];
int32_t zoneNumber = 0;

void resetRooms() {
  for (Room& room : rooms) {
    room.name = FREE_ROOM_NAME;
    room.description = emptyString;
    room.sector = emptyString;
    for (const DirectionInfo& direction : DIRECTIONS) {
      room.*direction.exit = NO_EXIT;
    }
    for (const DirectionInfo& direction : DIRECTIONS) {
      room.*direction.doorExists = false;
      room.*direction.doorName = emptyString;
      room.*direction.key = NO_EXIT;
    }
  }
}

// The room table's reset, and the emulator's table.
#include "zone/room_table.h"

#include "zone/directions.h"
#include "zone/emulator_zone.h"

// emptyString is defined first, so that it is built before the rooms and outlives them.
const std::string emptyString;
RoomTable rooms;
int32_t zoneNumber = 0;

void resetRooms(RoomTable& table) {
  for (Room& room : table) {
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

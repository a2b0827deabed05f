/*
 * Checks that a reset frees the whole process-wide room table but spares zoneNumber, and that
 * isValidRoom() accepts just the table's indices. The tests share those globals, so the ones that
 * write them set their own starting state.
 */
#include "zone/room_table.h"

#include <gtest/gtest.h>

#include "zone/directions.h"
#include "zone/emulator_zone.h"

namespace {

// Spells out "***FREE***" and -1, so that changing either constant fails here.
void expectFree(const Room& room) {
  EXPECT_EQ("***FREE***", room.name);
  EXPECT_EQ("", room.description);
  EXPECT_EQ("", room.sector);
  for (const DirectionInfo& direction : DIRECTIONS) {
    EXPECT_EQ(-1, room.*direction.exit);
    EXPECT_FALSE(room.*direction.doorExists);
    EXPECT_EQ("", room.*direction.doorName);
    EXPECT_EQ(-1, room.*direction.key);
  }
}

}  // namespace

TEST(ResetRooms, FreesEverySlotAndWipesWhatALoadSet) {
  resetRooms();
  // Slots 0 and 199 are the table's ends, so a reset that stops short shows.
  rooms[0].name = "Hall";
  rooms[0].description = "A hall.\n";
  rooms[0].sector = "Inside";
  rooms[199].westDoorExists = true;
  rooms[199].westDoorName = "gate";
  rooms[199].westKey = 12;
  rooms[199].down = 3;

  resetRooms();
  resetRooms();  // twice is the same as once
  for (const Room& room : rooms) expectFree(room);
}

TEST(ResetRooms, LeavesTheZoneNumberAlone) {
  zoneNumber = 42;
  resetRooms();
  EXPECT_EQ(42, zoneNumber);
  zoneNumber = 0;
}

TEST(IsValidRoom, AcceptsExactlyTheTableSlots) {
  EXPECT_EQ(200u, std::size(rooms.slot));
  EXPECT_TRUE(isValidRoom(0));
  EXPECT_TRUE(isValidRoom(199));
  EXPECT_FALSE(isValidRoom(200));
  EXPECT_FALSE(isValidRoom(-1));
}

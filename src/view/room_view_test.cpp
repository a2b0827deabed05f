/*
 * Compares the exact text of the room view with what is expected, for rooms written straight into
 * a table. Most tests fill the emulator's `rooms` and capture standard output; the last passes its
 * own table and Output, to show that the two forms do not mix.
 */
#include "view/room_view.h"

#include <gtest/gtest.h>

#include "capture_output.h"
#include "emulator_table.h"
#include "test_support.h"
#include "zone/emulator_zone.h"

class RoomView : public EmulatorTableTest {};

TEST_F(RoomView, ShowsTheOldGate) {
  rooms[3].name = "The Old Gate";
  rooms[3].description = "A rusty gate.\n";
  rooms[3].north = 4;
  rooms[4].name = "Courtyard";
  rooms[3].east = 7;
  rooms[3].eastDoorExists = true;
  rooms[3].eastDoorName = "gate";
  CaptureOutput output;
  showRoom(42, 3);
  EXPECT_EQ(
      "The Old Gate\n"
      "A rusty gate.\n"
      "Obvious exits (room: [42:3]):\n"
      "North - Courtyard  [42:4]\n"
      "East  - A closed 'gate'  [42:7]\n",
      output.text());
}

// A free slot has no description and no exits, so the header follows the name's line directly. The
// zone number is not checked: -1 is printed as it is.
TEST_F(RoomView, ShowsAFreeSlotAsItsNameAndHeader) {
  CaptureOutput output;
  showRoom(-1, 199);
  EXPECT_EQ("***FREE***\nObvious exits (room: [-1:199]):\n", output.text());
}

// The exits are set out of order on purpose, so the expected order can only come from the view.
// South's -7 gets no "***INVALID***" because the door is tested before the target's range; Up's
// 250, without a door, does.
TEST_F(RoomView, ListsExitsInDirectionOrderWhateverTheyLeadTo) {
  Room& room = rooms[5];
  room.name = "Crossing";
  room.description = "No final newline";
  room.down = 5;    // back to itself
  room.up = 250;    // outside the table
  room.west = 150;  // a free slot
  room.south = -7;  // negative target behind a door: only printed
  room.southDoorExists = true;
  room.northDoorExists = true;  // a door without an exit shows nothing
  room.northDoorName = "ghost";
  room.eastDoorExists = true;  // a door with an empty name
  room.east = 6;
  CaptureOutput output;
  showRoom(7, 5);
  EXPECT_EQ(
      "Crossing\n"
      "No final newlineObvious exits (room: [7:5]):\n"
      "East  - A closed ''  [7:6]\n"
      "South - A closed ''  [7:-7]\n"
      "West  - ***FREE***  [7:150]\n"
      "Up    - ***INVALID***  [7:250]\n"
      "Down  - Crossing  [7:5]\n",
      output.text());
}

// 200 and -1 are the nearest numbers outside the table on either side, and 2147483647 is the
// largest an int32_t holds.
TEST_F(RoomView, PrintsNothingForARoomOutsideTheTable) {
  CaptureOutput output;
  showRoom(1, 200);
  showRoom(1, -1);
  listExits(1, 2147483647);
  EXPECT_EQ("", output.text());
}

TEST_F(RoomView, ShowsTheTableItIsGivenOnTheOutputItIsGiven) {
  RoomTable table;
  resetRooms(table);
  table[3].name = "The Old Gate";
  table[3].description = "A rusty gate.\n";
  table[3].north = 4;
  table[4].name = "Courtyard";
  rooms[3].name = "Not this gate";  // the emulator's table, which this view never reads
  rooms[4].name = "Not this yard";
  std::string shown;
  CaptureOutput standard;
  {
    // `out` lives only in this block, so it is finished with `shown` before the text is compared.
    Output out(shown);
    showRoom(table, 42, 3, out);
    listExits(table, 42, 200, out);  // outside the table: nothing
  }
  EXPECT_EQ(
      "The Old Gate\n"
      "A rusty gate.\n"
      "Obvious exits (room: [42:3]):\n"
      "North - Courtyard  [42:4]\n",
      shown);
  // Captured all along, standard output must stay empty: the view writes to the Output it was
  // handed and nowhere else.
  EXPECT_EQ("", standard.text());
}

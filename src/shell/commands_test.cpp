/*
 * Checks that "load", sent through dispatchCommand, replaces the whole room table but leaves
 * currentRoom alone. The file is rewritten between two loads, so anything left of the first zone
 * would show.
 */
#include "shell/commands.h"

#include <gtest/gtest.h>

#include "capture_output.h"
#include "emulator_table.h"
#include "platform/console.h"
#include "test_support.h"
#include "zone/emulator_zone.h"
#include "zone/zone_loader.h"

class DispatchCommand : public EmulatorTableTest {};

TEST_F(DispatchCommand, LoadRereadsTheZoneAndKeepsTheRoomNumber) {
  InTempDir workDir;
  setConsoleInput("");
  writeFile("zone.txt",
            "ZoneNumber\t3\n0Name\tOld Hall\n5Name\tOld Tower\n0Down\t5\n"
            "x\nx\nx\n");
  {
    CaptureOutput quiet;
    loadZone("zone.txt");
  }
  ShellState state;
  // Room 5 is named in the first zone only, so the number must outlive its room.
  state.currentRoom = 5;

  writeFile("zone.txt", "ZoneNumber\t9\n0Name\tNew Hall\n");
  state.input = "load";
  CaptureOutput quiet;
  EXPECT_EQ(CommandOutcome::ShowRoom, dispatchCommand(state));
  EXPECT_EQ(5, state.currentRoom);
  EXPECT_EQ(9, zoneNumber);
  EXPECT_EQ("New Hall", rooms[0].name);
  EXPECT_EQ(-1, rooms[0].down);
  EXPECT_EQ("***FREE***", rooms[5].name);  // the new zone has no room 5
}

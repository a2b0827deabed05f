// A test of the emulator's own room table and zone number, which are process-wide: every test
// starts on free rooms and zone number 0, and leaves them so for the tests after it.
#pragma once

#include <gtest/gtest.h>

#include "zone/emulator_zone.h"

class EmulatorTableTest : public testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }

 private:
  static void clear() {
    resetRooms();
    zoneNumber = 0;
  }
};

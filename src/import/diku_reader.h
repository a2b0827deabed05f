// What ROM, Merc and Smaug share: the classic #ROOMS sections.
#pragma once

#include "import/area.h"
#include "import/area_text.h"

struct DikuFamily {
  bool smaug = false;           // Smaug's room and exit lines, its records inside rooms
  bool ownerAfterName = false;  // Smaug from #VERSION 9 on: an owner string after the name
};

// Reads every #ROOMS section from where `cursor` stands into `area`; fails on the cursor when
// there is none.
void readRoomSections(AreaCursor& cursor, const DikuFamily& family, AreaRooms& area);

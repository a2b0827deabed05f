// zonecheck's checks: everything in a zone file that the emulator would pass over in silence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zonecheck/diagnostic.h"
#include "zonecheck/grid_layout.h"

struct ZoneCheck {
  std::vector<Diagnostic> diagnostics;  // in line order
  bool defined[MAX_ROOMS] = {};         // rooms that at least one line set a field of
  bool reached[MAX_ROOMS] = {};         // defined rooms that a chain of exits from room 0 reaches
  bool cutAtLineLimit[MAX_ROOMS] = {};  // defined rooms with lines past MAX_ZONE_LINES too
  int64_t firstLine[MAX_ROOMS] = {};    // the first line that set a field of the room, or 0
  int roomsDefined = 0;
  GridLayout layout;  // the map of the defined rooms, which the map's checks judged
};

// Applies the file's first MAX_ZONE_LINES lines to the room table exactly as the loader does
// (the table and zoneNumber are left filled) and checks what came of them. Lines that `file`
// keeps past MAX_ZONE_LINES are read only to name the rooms they would have defined. A room's
// first description takes a huge line's buffer over: that line's text is gone afterwards.
ZoneCheck checkZone(ZoneFile& file);

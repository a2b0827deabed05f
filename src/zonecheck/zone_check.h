// zonecheck's checks: everything in a zone file that the emulator would pass over in silence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/grid.h"
#include "zone/room_table.h"
#include "zone/zone.h"
#include "zonecheck/diagnostic.h"

struct ZoneCheck {
  std::vector<Diagnostic> diagnostics;  // in line order
  bool defined[MAX_ROOMS] = {};         // rooms that at least one line set a field of
  bool reached[MAX_ROOMS] = {};         // defined rooms that a chain of exits from room 0 reaches
  bool cutAtLineLimit[MAX_ROOMS] = {};  // defined rooms with lines past MAX_ZONE_LINES too
  int64_t firstLine[MAX_ROOMS] = {};    // the first line that set a field of the room, or 0
  int roomsDefined = 0;
  GridLayout layout;  // the map of the defined rooms, which the map's checks judged
};

// Checks what the zone's lines gave, as the emulator would load them, applying those it has not
// applied yet (a huge Description line is handed over to its room once judged, and its text is
// gone then). Lines that the zone keeps past MAX_ZONE_LINES are read only to name the rooms
// they would have defined.
ZoneCheck checkZone(Zone& zone);
inline ZoneCheck checkZone(Zone&& zone) { return checkZone(zone); }

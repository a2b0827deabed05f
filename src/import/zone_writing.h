// Writing rooms as zone-file lines, each with the area line it came from, in the zone's order
// (every room's name, description, sector, exits and doors in turn) or, for a zone past the
// emulator's 1000 lines, with every description after all the rest.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/area.h"
#include "import/area_import.h"

// Where an imported room went: its zone part and its room number there.
struct RoomPlace {
  int part = 0;
  int32_t room = 0;
};

// The rooms of one part, in their room numbers' order, and how the whole import placed rooms.
struct PartPlan {
  std::vector<const AreaRoom*> rooms;
  const std::unordered_map<int32_t, RoomPlace>* places = nullptr;  // by vnum
  int part = 0;
  std::vector<AreaFormat> formats;  // of each file, by Origin::file
  const std::vector<std::string>* files = nullptr;
  int32_t zoneNumber = 0;
};

// Writes the part's zone; adds what does not fit to `findings`.
ZonePart writeZonePart(const PartPlan& plan, const ImportSettings& settings,
                       std::vector<ImportFinding>& findings);

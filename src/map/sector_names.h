// The names of terrain that zone files write as a room's Sector, in one place for every tool
// that reads or writes them (the map's fills, converters of other games' area files): each
// name as written, the other spellings read as it, and the fill the map gives it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct SectorTerrain {
  const char* name;  // as written: "Deep water"
  const char* fill;  // the map's fill, #rrggbb: light, so that the room's text stays readable
};

// The vocabulary, in the order a legend lists it.
extern const SectorTerrain SECTOR_TERRAINS[];
extern const std::size_t SECTOR_TERRAIN_COUNT;

// A Sector value as the vocabulary compares it: ASCII lowercase, '_' and '-' read as blanks,
// runs of blanks as one, none at either end. "Deep_Water " is "deep water".
std::string sectorKey(std::string_view sector);

// The terrain that `sector` names, in its own spelling or another one ("Indoors" is Inside,
// "water_noswim" Deep water, "Flying" Air), or nullptr.
const SectorTerrain* terrainNamed(std::string_view sector);

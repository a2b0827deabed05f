// The names of terrain that zone files write as a room's Sector.
#include "map/sector_names.h"

#include <iterator>

#include "zone/ascii_case.h"

namespace {

// Other spellings, lowercased, and the terrain each names.
struct Spelling {
  const char* key;
  const char* name;
};
constexpr Spelling SPELLINGS[] = {
    {"indoors", "Inside"},
    {"inside", "Inside"},
    {"city", "City"},
    {"street", "City"},
    {"road", "Road"},
    {"trail", "Road"},
    {"path", "Road"},
    {"field", "Field"},
    {"plain", "Field"},
    {"plains", "Field"},
    {"grassland", "Field"},
    {"forest", "Forest"},
    {"woods", "Forest"},
    {"jungle", "Jungle"},
    {"rainforest", "Jungle"},
    {"hills", "Hills"},
    {"hill", "Hills"},
    {"mountain", "Mountain"},
    {"mountains", "Mountain"},
    {"water", "Water"},
    {"water swim", "Water"},
    {"river", "Water"},
    {"lake", "Water"},
    {"deep water", "Deep water"},
    {"water noswim", "Deep water"},
    {"ocean", "Deep water"},
    {"underwater", "Underwater"},
    {"air", "Air"},
    {"flying", "Air"},
    {"sky", "Air"},
    {"desert", "Desert"},
    {"sand", "Desert"},
    {"swamp", "Swamp"},
    {"marsh", "Swamp"},
    {"cave", "Cave"},
    {"underground", "Cave"},
    {"tundra", "Tundra"},
    {"arctic", "Tundra"},
    {"ice", "Tundra"},
    {"snow", "Tundra"},
    {"beach", "Beach"},
    {"shore", "Beach"},
    {"lava", "Lava"},
    {"fire", "Lava"},
};

}  // namespace

// Each pair of fills, the map's plain room fill among them, stands 10 or more apart in CIELAB
// (ΔE*ab), and the darkest text drawn in a room keeps 4.5:1 against every one.
const SectorTerrain SECTOR_TERRAINS[] = {
    {"Inside", "#ffe9c3"},     {"City", "#dad0cf"},       {"Road", "#dfcdb6"},
    {"Field", "#f1fdc3"},      {"Forest", "#c4ecc4"},     {"Jungle", "#ace2d0"},
    {"Hills", "#e5cc9b"},      {"Mountain", "#bbb9ae"},   {"Water", "#a5eeff"},
    {"Deep water", "#b0ceef"}, {"Underwater", "#cfccf7"}, {"Air", "#ecfaff"},
    {"Desert", "#fcefab"},     {"Swamp", "#d4d9b2"},      {"Cave", "#dad2e8"},
    {"Tundra", "#ccfeff"},     {"Beach", "#ffeef3"},      {"Lava", "#facfc7"},
};

const std::size_t SECTOR_TERRAIN_COUNT = std::size(SECTOR_TERRAINS);

std::string sectorKey(std::string_view sector) {
  std::string key;
  bool blank = false;
  for (const char c : sector) {
    if (c == ' ' || c == '_' || c == '-' || c == '\t') {
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += asciiLowered(c);
  }
  return key;
}

const SectorTerrain* terrainNamed(std::string_view sector) {
  const std::string key = sectorKey(sector);
  for (const Spelling& spelling : SPELLINGS) {
    if (key != spelling.key) continue;
    for (const SectorTerrain& terrain : SECTOR_TERRAINS)
      if (std::string_view(terrain.name) == spelling.name) return &terrain;
  }
  return nullptr;
}

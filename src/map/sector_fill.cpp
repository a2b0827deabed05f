// The fills that show each Sector value on the map.
#include "map/sector_fill.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

struct Terrain {
  const char* name;
  const char* fill;
};

// Common values and the colours of their terrain, lowercase. Each fill is light enough for the
// map's darkest and lightest text colours to keep 4.5:1 against it.
constexpr Terrain TERRAINS[] = {
    {"inside", "#f5e9cf"}, {"indoors", "#f5e9cf"},    {"city", "#e8e4dc"},
    {"road", "#e8e4dc"},   {"field", "#eef4d4"},      {"forest", "#d8ecd0"},
    {"hills", "#efe4c6"},  {"mountain", "#e2dcd6"},   {"mountains", "#e2dcd6"},
    {"water", "#d5e7f4"},  {"water_swim", "#d5e7f4"}, {"water_noswim", "#d5e7f4"},
    {"river", "#d5e7f4"},  {"underwater", "#d2dcf2"}, {"air", "#ecf5fa"},
    {"flying", "#ecf5fa"}, {"desert", "#f7ebc1"},     {"underground", "#e5dfea"},
    {"cave", "#e5dfea"},   {"lava", "#f8dbce"},       {"fire", "#f8dbce"},
    {"swamp", "#dde6cf"},
};

// Every fill the map gives a Sector, terrains' first, then those for other values.
constexpr const char* PALETTE[] = {"#f5e9cf", "#e8e4dc", "#eef4d4", "#d8ecd0", "#efe4c6", "#e2dcd6",
                                   "#d5e7f4", "#d2dcf2", "#ecf5fa", "#f7ebc1", "#e5dfea", "#f8dbce",
                                   "#dde6cf", "#f3dfe8", "#dff1ee", "#f0e6f5"};

std::string lowercase(const std::string& text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const char* const OTHER_SECTOR_FILL = "#ffffff";

std::vector<std::string> sectorFills(const std::vector<std::string>& sectors) {
  std::vector<std::string> fills(sectors.size());
  std::vector<std::string> taken;
  const auto free = [&](const std::string& fill) {
    return std::find(taken.begin(), taken.end(), fill) == taken.end();
  };
  // Named terrains first, so that a later value cannot take a terrain's colour from it.
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    const std::string name = lowercase(sectors[i]);
    for (const Terrain& terrain : TERRAINS) {
      if (name == terrain.name && free(terrain.fill)) {
        fills[i] = terrain.fill;
        taken.push_back(fills[i]);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    if (!fills[i].empty()) continue;
    fills[i] = OTHER_SECTOR_FILL;
    for (const char* fill : PALETTE) {
      if (free(fill)) {
        fills[i] = fill;
        taken.push_back(fills[i]);
        break;
      }
    }
  }
  return fills;
}

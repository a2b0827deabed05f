// The fills that show each Sector value on the map.
#include "map/sector_fill.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "map/sector_names.h"

namespace {

// The fills of values outside the vocabulary (numbers, a zone's own names): apart from the
// terrains' and from each other by ΔE 10 or more, as light.
constexpr const char* OTHER_FILLS[] = {"#ffd6e6", "#d7ffeb", "#fad8ff",
                                       "#effdd9", "#d1e0cf", "#c2dde7"};

// FNV-1a: the same value starts at the same fill in every zone.
std::size_t hashOf(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

const char* const OTHER_SECTOR_FILL = "#ffffff";

std::vector<std::string> sectorFills(const std::vector<std::string>& sectors) {
  std::vector<std::string> fills(sectors.size());
  std::vector<std::string> taken;
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    if (const SectorTerrain* terrain = terrainNamed(sectors[i])) fills[i] = terrain->fill;
  }
  // The others by their value, in the order of their keys so that a zone's order changes
  // nothing; one that finds its fill taken by another takes the next free one.
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < sectors.size(); ++i)
    if (fills[i].empty()) others.push_back(i);
  std::sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
    return sectorKey(sectors[a]) < sectorKey(sectors[b]);
  });
  const std::size_t count = std::size(OTHER_FILLS);
  for (const std::size_t i : others) {
    fills[i] = OTHER_SECTOR_FILL;
    const std::size_t start = hashOf(sectorKey(sectors[i])) % count;
    for (std::size_t k = 0; k < count; ++k) {
      const char* fill = OTHER_FILLS[(start + k) % count];
      if (std::find(taken.begin(), taken.end(), fill) != taken.end()) continue;
      fills[i] = fill;
      taken.emplace_back(fill);
      break;
    }
  }
  return fills;
}

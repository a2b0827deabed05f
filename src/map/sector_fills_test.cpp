// Sector fills read back across zones: the same name the same fill everywhere, fills that stand
// apart, and no legend for a lone sector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "map/map_reading_test.h"

namespace {

// The sector names of the vocabulary that zone files share, with other values, some that no
// name gives a fill of its own.
const char* const VOCABULARY[] = {
    "Inside",     "City",   "Field", "Forest", "Hills", "Mountain", "Water",  "Deep water", "Air",
    "Underwater", "Desert", "Swamp", "Road",   "Cave",  "Jungle",   "Tundra", "Beach",      "Lava"};

// A zone of one room for each of `sectors`, in that order.
std::string zoneOfSectors(const std::vector<std::string>& sectors) {
  std::string exits;
  for (std::size_t r = 0; r < sectors.size(); ++r) {
    if (r > 0) exits += std::to_string(r - 1) + "E" + std::to_string(r) + " ";
  }
  std::string text = zoneText(static_cast<int>(sectors.size()), exits);
  for (std::size_t r = 0; r < sectors.size(); ++r)
    text += std::to_string(r) + "Sector\t" + sectors[r] + "\n";
  return text;
}

// Colours were handed out in each zone's own order: the same Sector had other colours in other
// zones, and a name the terrains shared a colour with took the next one left.
TEST(SectorFills, ASectorNameKeepsItsFillInEveryZone) {
  const std::vector<std::vector<std::string>> zones = {
      {"Forest", "Deep water", "City", "Road", "3", "Crypt"},
      {"Crypt", "Road", "Water", "3", "Deep water", "Forest", "City", "Tundra"},
      {"7", "3", "Jungle", "Crypt", "Forest", "Ruins", "Beach", "Road", "Deep water", "City"},
  };
  std::map<std::string, std::set<std::string>> fillsOf;
  for (const std::vector<std::string>& sectors : zones) {
    const std::map<std::string, std::string> fills = fillOfRooms(svgOf(zoneOfSectors(sectors)));
    for (std::size_t r = 0; r < sectors.size(); ++r)
      fillsOf[sectors[r]].insert(fills.at(std::to_string(r)));
  }
  for (const auto& [sector, fills] : fillsOf) EXPECT_EQ(1u, fills.size()) << sector;
}

// Two pairs of fills could not be told apart. Every pair of the vocabulary's fills, of the
// fills of other values and of the plain room stands ΔE 10 or more apart.
TEST(SectorFills, StandTenApart) {
  std::vector<std::string> sectors(std::begin(VOCABULARY), std::end(VOCABULARY));
  for (const char* other : {"1", "2", "Crypt", "Ruins", "Astral"}) sectors.emplace_back(other);
  const std::string svg =
      svgOf(zoneOfSectors(sectors) + std::to_string(sectors.size()) + "Name\tPlain\n" +
            std::to_string(sectors.size() - 1) + "East\t" + std::to_string(sectors.size()) + "\n");
  const std::map<std::string, std::string> fills = fillOfRooms(svg);
  ASSERT_EQ(sectors.size() + 1, fills.size());
  for (const auto& [a, fillA] : fills)
    for (const auto& [b, fillB] : fills)
      if (a < b) {
        EXPECT_GE(deltaE(fillA, fillB), 10)
            << "rooms " << a << " and " << b << ": " << fillA << " and " << fillB;
      }
}

// A zone of one Sector had a legend entry for it, which told nothing apart.
TEST(SectorFills, OneSectorHasNoLegendEntry) {
  const struct {
    std::string zone;
    std::set<std::string> entries;
  } cases[] = {
      {zoneOfSectors({"Forest", "Forest", "Forest"}), {}},
      {zoneOfSectors({"Forest", "Water"}), {"Sector Forest", "Sector Water"}},
      {zoneOfSectors({"Cave"}) + "1Name\tPlain\n0East\t1\n", {"Sector Cave", "no Sector"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> entries;
    for (const SvgElement& e : readSvg(svgOf(c.zone)))
      if (e.name == "text" && e.hasClass("legend") &&
          (e.content.rfind("Sector", 0) == 0 || e.content == "no Sector"))
        entries.insert(e.content);
    EXPECT_EQ(c.entries, entries) << c.zone;
  }
}

}  // namespace

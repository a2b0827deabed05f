#include "zonecheck/zone_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "zone/zone.h"

namespace {

// A finding as "line:name", the findings of a zone one after another.
std::string findingsOf(const ZoneCheck& check) {
  std::string text;
  for (const Diagnostic& d : check.diagnostics)
    text += std::to_string(d.line) + ":" + std::string(d.name()) + " ";
  return text;
}

std::string layoutOf(const ZoneCheck& check) {
  std::ostringstream out;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!check.layout.placed[r]) continue;
    const GridCell& c = check.layout.cell[r];
    out << r << "@" << c.x << "," << c.y << "," << c.level << " ";
  }
  return out.str();
}

std::string findingsOf(const std::string& text) { return findingsOf(checkZone(zoneOfBytes(text))); }

}  // namespace

// What each kind of zone gives, finding by finding: the line and the check's name.
TEST(CheckZone, FindsWhatEachZoneHolds) {
  const struct {
    std::string zone, findings;
  } cases[] = {
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n", ""},
      {"0Name\tHall\n0Description\tD\n", "1:missing-zone-number "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0Nrth\t1\n", "4:unknown-key "},
      {"ZoneNumber\t1\n\n0Name\tHall\n0Description\tD\n", "2:empty-line "},
      {"ZoneNumber\t1\n0Name Hall\n0Description\tD\n", "2:missing-tab "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0North\t1\n1Name\tYard\n1Description\tY\n",
       "4:one-way-exit "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0East\t9\n", "4:exit-to-free-slot "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0East\t250\n", "4:exit-out-of-range "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n1Name\tAway\n1Description\tA\n",
       "4:unreachable "},
      {"ZoneNumber\t1\n0Name\tHall\n0Name\tHall\n0Description\tD\n", "3:duplicate-field "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0NorthDoorExists\ttrue\n",
       "4:door-flag-value "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0North\t0\n", "4:self-exit "},
      {"ZoneNumber\t1\n0Name\tHall\n0Description\tD", "3:unterminated-line "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.findings, findingsOf(c.zone)) << c.zone;
}

// Two zones in one process: each is checked and laid out exactly as it is alone.
TEST(CheckZone, TwoZonesSideBySideAreEachCheckedAsAlone) {
  const std::string harbour =
      "ZoneNumber\t3\n0Name\tQuay\n0Description\tWet.\n0East\t1\n"
      "1Name\tMarket\n1Description\tLoud.\n1West\t0\n1North\t2\n2Name\tLoft\n2Description\tHigh.\n";
  const std::string cellar =
      "ZoneNumber\t8\n0Name\tStair\n0Description\tDark.\n0Down\t1\n1Name\tVault\n"
      "1Description\tCold.\n1Up\t0\n1West\t7\n";
  const ZoneCheck harbourAlone = checkZone(zoneOfBytes(harbour));
  const ZoneCheck cellarAlone = checkZone(zoneOfBytes(cellar));

  const Zone first = zoneOfBytes(harbour);
  const Zone second = zoneOfBytes(cellar);
  const ZoneCheck firstCheck = checkZone(first);
  const ZoneCheck secondCheck = checkZone(second);
  EXPECT_EQ(3, first.zoneNumber);
  EXPECT_EQ(8, second.zoneNumber);
  EXPECT_EQ("Market", first.rooms[1].name);
  EXPECT_EQ("Vault", second.rooms[1].name);
  EXPECT_EQ(findingsOf(harbourAlone), findingsOf(firstCheck));
  EXPECT_EQ(findingsOf(cellarAlone), findingsOf(secondCheck));
  EXPECT_EQ("8:one-way-exit ", findingsOf(firstCheck));
  EXPECT_EQ("8:exit-to-free-slot ", findingsOf(secondCheck));
  EXPECT_EQ(layoutOf(harbourAlone), layoutOf(firstCheck));
  EXPECT_EQ(layoutOf(cellarAlone), layoutOf(secondCheck));
  EXPECT_NE(layoutOf(firstCheck), layoutOf(secondCheck));
}

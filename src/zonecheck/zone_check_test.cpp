#include "zonecheck/zone_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "zone/zone.h"
#include "zonecheck/report.h"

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

// A zone of three lines that gives no finding, for the cases to add to.
const std::string HALL = "ZoneNumber\t1\n0Name\tHall\n0Description\tD\n";
// A room 1 north of the hall, with its way back: lines 4-7.
const std::string YARD = "0North\t1\n1Name\tYard\n1Description\tY\n1South\t0\n";

// `count` lines that add to room 0's description and give no finding.
std::string descriptionLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "0Description\tMore.\n";
  return lines;
}

}  // namespace

// What each kind of zone gives, finding by finding: the line and the check's name. Every check
// has a case here, and so do the findings that are not told because a line told already says
// why.
TEST(CheckZone, FindsWhatEachZoneHolds) {
  const struct {
    std::string zone, findings;
  } cases[] = {
      {HALL, ""},
      {HALL + YARD, ""},
      // The file as a whole.
      {std::string("\xFF\xFEZ\0o\0n\0e\0\n\0", 12), "1:utf16-file "},
      {"0Name\tHall\n0Description\tD\n", "1:missing-zone-number "},
      {"0Name\tHall\n0Description\tD\nZoneNumbr\t1\n", "3:unknown-key "},  // meant
      {HALL + "0Sector\tS", "4:unterminated-line "},
      {HALL + "0Sector\tS\r0North\t0", "4:unterminated-line "},  // CR-only line ends
      {HALL + descriptionLines(998), "1001:past-line-limit "},
      {HALL + descriptionLines(997) + "1Name\tLate\n", "1001:past-line-limit "},
      {HALL + "40Name\tFar\n40Description\tF\n", "4:room-past-line-count "},
      {HALL + descriptionLines(250) + "250Name\tFar\n", "254:room-out-of-range "},
      {HALL + "40Name\tFar\n41Name\tFarther\n300Name\tAway\n", "4:room-out-of-range "},
      {HALL + "40Name\tFar\n41Name\tFarther\n", "4:room-past-line-count "},
      // Each line on its own, its faults told once for all the lines that show them.
      {"# Hall\n" + HALL, "1:comment-line "},
      {HALL + "\n\n", "4:empty-line "},
      {"ZoneNumber\t1\n0Name Hall\n0Description\tD\n", "2:missing-tab "},
      {"ZoneNumber\t1\n0Nme\tHall\n0Description\tD\n", "2:unknown-key "},  // no missing-name
      {HALL + "0Nrth\t1\n", "4:unknown-key "},
      {HALL + "0NorthDoorExists\ttrue\n", "4:door-flag-value "},
      {HALL + "0Sector\tS\r\r\n", "4:trailing-cr "},
      {HALL + "0Sector\tS\r0Sector\tT\n", "4:lone-cr "},
      {HALL + std::string("0Sector\tS\0T\n", 12), "4:nul-byte "},
      // The fields of rooms.
      {"ZoneNumber\t1\n0Name\tHall\n0Name\tHall\n0Description\tD\n", "3:duplicate-field "},
      {HALL + "ZoneNumber\t2\n", "4:duplicate-field "},
      {HALL + YARD + "1South\t0x\n", "8:duplicate-field 8:number-format "},
      {HALL + "0North\t-1 (none)\n", "4:number-format "},
      {"ZoneNumber\t99999999999\n0Name\tHall\n0Description\tD\n", "1:number-overflow "},
      {HALL + "0North\t1\n1Description\tY\n1South\t0\n", "5:missing-name "},
      {HALL + "0North\t1\n1Name\tYard\n1South\t0\n", "5:missing-description "},
      // Exits and doors.
      {HALL + "0North\t1\n1Name\tYard\n1Description\tY\n", "4:one-way-exit "},
      {HALL + "0East\t9\n", "4:exit-to-free-slot "},
      {HALL + "0East\t250\n", "4:exit-out-of-range "},
      {HALL + "0North\t0\n0Up\t0\n", "4:self-exit "},
      {HALL + YARD + "0NorthDoorExists\tTrue\n0NorthDoorName\tgate\n", "8:one-sided-door "},
      {HALL + "0NorthDoorExists\tTrue\n0NorthDoorName\tgate\n", "4:door-without-exit "},
      {HALL + YARD + "0NorthDoorName\tgate\n", "8:door-without-flag "},
      {HALL + YARD + "0NorthDoorExists\tTrue\n1SouthDoorExists\tTrue\n",
       "8:door-without-name 9:door-without-name "},
      {HALL + YARD + "0East\t2\n2Name\tShed\n2Description\tS\n2West\t0\n1Down\t2\n2Up\t1\n",
       "12:map-contradiction "},  // a two-way pair, told once
      // One wrong exit: its consequences are folded into it.
      {HALL + YARD + "1East\t2\n2Name\tShed\n2Description\tS\n2West\t0\n", "11:one-way-exit "},
      // Reachability.
      {HALL + "1Name\tAway\n1Description\tA\n", "4:unreachable "},
      {HALL + "1Name\tAway\n1Description\tA\n1East\t2\n2Name\tOn\n2Description\tO\n"
              "2West\t1\n",
       "4:unreachable "},  // one part, one finding
  };
  for (const auto& c : cases) EXPECT_EQ(c.findings, findingsOf(c.zone)) << c.zone;

  for (const CheckInfo& info : CHECKS) {
    if (isImportCheck(info.check)) continue;  // an area's import gives them: area_check_test
    const std::string name = ":" + std::string(info.name) + " ";
    EXPECT_TRUE(
        std::any_of(std::begin(cases), std::end(cases),
                    [&](const auto& c) { return c.findings.find(name) != std::string::npos; }))
        << "no case gives " << info.name;
  }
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

  Zone first = zoneOfBytes(harbour);
  Zone second = zoneOfBytes(cellar);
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

// The message of the one finding of `check` in `zone`, and its notes as "line:message".
std::string toldOf(const std::string& zone, Check check) {
  std::string told;
  for (const Diagnostic& d : checkZone(zoneOfBytes(zone)).diagnostics) {
    if (d.check != check) continue;
    told += d.message;
    for (const Note& note : d.notes) told += " | " + std::to_string(note.line) + ":" + note.message;
  }
  return told;
}

// A one-way exit where exactly one other room leads back into its room the opposite way: that
// room was likely meant, and the warnings that follow from the one mistake become its notes.
TEST(CheckZone, AMistypedExitNumberIsOneFindingThatNamesTheRoomMeant) {
  // Room 0 leads north to 1 and 1 back south to 0; room 2 is east of 0, and 0 east to 2.
  const std::string rooms =
      "ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0North\t1\n0East\t2\n"
      "1Name\tYard\n1Description\tY\n1South\t0\n2Name\tShed\n2Description\tS\n";
  const struct {
    std::string added, told;
  } cases[] = {
      // 2West meant room 0, which leads east into room 2, but was typed 1.
      {"2West\t1\n",
       "one-way exit: West of room 2 leads to room 1, but East of room 1 does not lead back; did "
       "you mean room 0? | 5:East of room 0 leads into room 2: West of room 2 leading to room 0 "
       "would make the two a pair | 11:West of room 2 leads to room 1, which the other exits "
       "place 1 west and 1 north of it; the map draws it as a stub numbered 1"},
      // No room leads east into room 2 but room 0, whose own way is right: nothing is guessed.
      {"2North\t1\n2West\t0\n",
       "one-way exit: North of room 2 leads to room 1, but South of room 1 leads to room 0"},
      // Rooms 0 and 3 both lead east into room 2: which one was meant is not told.
      {"2West\t1\n3Name\tLoft\n3Description\tL\n3East\t2\n1Up\t3\n3Down\t1\n",
       "one-way exit: East of room 0 leads to room 2, but West of room 2 leads to room "
       "1one-way exit: West of room 2 leads to room 1, but East of room 1 does not lead "
       "backone-way exit: East of room 3 leads to room 2, but West of room 2 leads to room 1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.told, toldOf(rooms + c.added, Check::OneWayExit)) << c.added;
  // The way back was told as a mistyped line already: that is the fault, and nothing is guessed.
  EXPECT_EQ("one-way exit: East of room 0 leads to room 2, but West of room 2 does not lead back",
            toldOf(rooms + "2Wset\t1\n", Check::OneWayExit));
}

// Rooms whose lines the emulator passes over are one fault: one error with their ranges, and a
// guess at the numbering when they look like the game's.
TEST(CheckZone, RoomsOutsideTheTableAreOneError) {
  std::string gameNumbered = "ZoneNumber\t30\n";
  for (int room = 3000; room < 3005; ++room)
    gameNumbered +=
        std::to_string(room) + "Name\tRoad\n" + std::to_string(room) + "Description\tOn.\n";
  EXPECT_EQ(
      "rooms 3000–3004 are outside 0 to 10, the rooms that a file of 11 lines can address; the "
      "emulator ignores their 10 lines without a word; they look like the game's room numbers "
      "for zone 30, which start at 3000: number the rooms from 0 instead (room 3000 becomes room "
      "0) | 2:rooms 3000–3004 begin here",
      toldOf(gameNumbered, Check::RoomOutOfRange));
  // Numbered from 500 in zone 7: a block of the game's numbers all the same, if not the zone's.
  EXPECT_EQ(
      "rooms 501, 502 are outside 0 to 2, the rooms that a file of 3 lines can address; the "
      "emulator ignores their 2 lines without a word; they look like the game's room numbers, "
      "which start at 500: number the rooms from 0 instead (room 501 becomes room 1) | 1:rooms "
      "501, 502 begin here",
      toldOf("501Name\tA\n502Name\tB\nZoneNumber\t7\n", Check::RoomOutOfRange));
  // Rooms 0 to 201: a zone too big for the table, whose rooms from 0 on are there already.
  std::string tooBig;
  for (int room = 0; room < 202; ++room) tooBig += std::to_string(room) + "Name\tRoom\n";
  EXPECT_EQ(
      "rooms 200, 201 are outside 0 to 199, the slots of the room table; the emulator ignores "
      "their 2 lines without a word | 201:rooms 200, 201 begin here",
      toldOf(tooBig, Check::RoomOutOfRange));
  // Too far apart for one block: no guess.
  EXPECT_EQ(
      "rooms 3, 700, 5000 are outside 0 to 2, the rooms that a file of 3 lines can address; the "
      "emulator ignores their 3 lines without a word | 1:room 3 is here | 2:room 700 is here | "
      "3:room 5000 is here",
      toldOf("3Name\tA\n700Name\tB\n5000Name\tC\n", Check::RoomOutOfRange));
}

// The map's curve is a note of the mistyped exit's warning; with one-way exits turned off, it
// is told on its own again.
TEST(CheckZone, AFoldedFindingIsToldAloneWhenTheOneItFollowsIsOff) {
  const ZoneCheck check = checkZone(
      zoneOfBytes("ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0North\t1\n0East\t2\n1Name\tYard\n"
                  "1Description\tY\n1South\t0\n2Name\tShed\n2Description\tS\n2West\t1\n"));
  const auto reported = [&](const std::vector<std::string_view>& arguments) {
    Options options;
    EXPECT_EQ("", parseOptions(arguments, options));
    std::string text;
    for (const Reported& r : selectReported(check.diagnostics, options))
      text += std::to_string(r.diagnostic->line) + ":" + std::string(r.diagnostic->name()) + " ";
    return text;
  };
  EXPECT_EQ("11:one-way-exit ", reported({}));
  EXPECT_EQ("11:map-contradiction ", reported({"-Wno-one-way-exit"}));
  EXPECT_EQ("", reported({"-Wno-one-way-exit", "-Wno-map-contradiction"}));
}

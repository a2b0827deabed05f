/*
 * Checks the exact lines zoneDifferences gives for pairs of small zones held as strings. Edited
 * copies of one base zone are made by dropping lines by prefix and adding others; both texts are
 * then parsed and checked, and the differences are joined into one string to compare. Wording,
 * order and the line numbers inside findings all count, so adding or removing a line of the base
 * zone shifts the numbers expected in the tests.
 */
#include "zonecheck/zone_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Quay (0) with the Loft north of it and the Shed east, both leading back.
const std::string QUAY =
    "ZoneNumber\t12\n"
    "0Name\tQuay\n0Description\tWet planks creak under your boots on the old quay.\n"
    "0North\t1\n0East\t2\n"
    "1Name\tLoft\n1Description\tNets.\n1South\t0\n"
    "2Name\tShed\n2Description\tTools.\n2West\t0\n";

// The name ends up in the expected text, as in "new.txt:8:", since findings are written with it.
// The zone is parsed before it is checked, because the check reads the parsed rooms.
CheckedFile fileOf(const std::string& name, const std::string& text) {
  CheckedFile file;
  file.path = file.name = name;
  file.zone = zoneOfBytes(text);
  file.check = checkZone(file.zone);
  return file;
}

// `text` with every line that starts with `start` left out.
std::string without(const std::string& text, const std::string& start) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    // Each line, the last one too, must end in LF: without one, npos + 1 wraps to 0 and the loop
    // would go back to the start of the text for ever.
    const std::size_t end = text.find('\n', at) + 1;
    const std::string line = text.substr(at, end - at);
    // A bare prefix match: "0East" drops the exit and also 0EastDoorExists, 0EastDoorName and
    // 0EastKey, and "2" drops all of room 2.
    if (line.compare(0, start.size(), start) != 0) kept += line;
    at = end;
  }
  return kept;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

// Each kind of change, as the builder sees it; a change of lines alone is none.
TEST(ZoneDifferences, TellsEachChangeInRoomsExitsDoorsAndFindings) {
  // The old and new quay descriptions share 41 characters, past the 40 shown, so the excerpt
  // starts 10 before the difference, at character 31: "…ts on the". The added doors stand on both
  // sides of the link, as a door on one side alone would also bring a one-sided-door finding.
  const struct {
    std::string what, after, expected;
  } cases[] = {
      {"the same rooms in another order",
       "1South\t0\n2West\t0\n" + without(without(QUAY, "2West"), "1South"), ""},
      {"the zone number", "ZoneNumber\t13\n" + without(QUAY, "ZoneNumber"), "ZoneNumber 12 → 13\n"},
      {"a room added, with its exits",
       QUAY + "3Name\tCellar\n3Description\tDark.\n3Up\t2\n2Down\t3\n",
       "room 2 'Shed': exit Down to room 3 'Cellar' added\n"
       "room 3 'Cellar' added\n"
       "room 3 'Cellar': exit Up to room 2 'Shed'\n"},
      {"a room removed", without(without(QUAY, "2"), "0East"),
       "room 0 'Quay': exit East to room 2 'Shed' removed\nroom 2 'Shed' removed\n"},
      // The exit into it follows it: it was not pointed elsewhere.
      {"a room renumbered",
       without(without(QUAY, "2"), "0East") +
           "0East\t5\n5Name\tShed\n5Description\tTools.\n5West\t0\n",
       "room 2 'Shed' is now room 5\n"},
      {"a name, a description and a sector",
       without(without(QUAY, "1Name"), "0Description") + "1Name\tNet Loft\n" +
           "0Description\tWet planks creak under your boots on the new quay.\n0Sector\tDock\n",
       "room 0 'Quay': Description '…ts on the old quay.' → '…ts on the new quay.'\n"
       "room 0 'Quay': Sector '' → 'Dock'\n"
       "room 1 'Net Loft': Name 'Loft' → 'Net Loft'\n"},
      {"an exit pointed elsewhere, and what it makes", without(QUAY, "0East") + "0East\t1\n",
       "room 0 'Quay': exit East: room 2 'Shed' → room 1 'Loft'\n"
       "new: new.txt:8: warning: room 2 is not reached from room 0; no exit of another room leads "
       "into it [-Wunreachable]\n"
       "new: new.txt:11: warning: one-way exit: East of room 0 leads to room 1, but West of room "
       "1 does not lead back; did you mean room 2? [-Wone-way-exit]\n"},
      {"doors added",
       QUAY + "0EastDoorExists\tTrue\n0EastDoorName\tgate\n0EastKey\t1201\n"
              "2WestDoorExists\tTrue\n2WestDoorName\tgate\n",
       "room 0 'Quay': door on East added: 'gate', key 1201\n"
       "room 2 'Shed': door on West added: 'gate'\n"},
  };
  const CheckedFile before = fileOf("old.txt", QUAY);
  const Options options;
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, joined(zoneDifferences(before, fileOf("new.txt", c.after), options)))
        << c.what;
  }
}

// The doors of a two-way pair: renamed, their key changed, one removed; a finding gone.
TEST(ZoneDifferences, TellsDoorsChangedAndFindingsGone) {
  const std::string doors = QUAY + "0EastDoorExists\tTrue\n0EastDoorName\tgate\n0EastKey\t7\n";
  // Dropping "0East" takes the exit along with its door, so the exit to room 2 is added back;
  // otherwise it would be told as removed.
  const std::string after = without(doors, "0East") +
                            "0EastDoorExists\tTrue\n0EastDoorName\tiron gate\n0EastKey\t8\n"
                            "0East\t2\n2WestDoorExists\tTrue\n2WestDoorName\tiron gate\n";
  EXPECT_EQ(
      "room 0 'Quay': door on East: 'gate' → 'iron gate'\n"
      "room 0 'Quay': key of the door on East: 7 → 8\n"
      "room 2 'Shed': door on West added: 'iron gate'\n"
      "gone: old.txt:12: warning: door on East of room 0, but none on West of room 2, which "
      "leads back; the door shows one way only [-Wone-sided-door]\n",
      joined(zoneDifferences(fileOf("old.txt", doors), fileOf("new.txt", after), Options())));
  // With only the flag gone, the leftover name and key are not told as door changes, as those are
  // compared only when both versions have the door. They raise a finding instead, and new findings
  // come before gone ones.
  EXPECT_EQ(
      "room 0 'Quay': door on East removed\n"
      "new: new.txt:12: warning: door name or key on East of room 0 without EastDoorExists True; "
      "the exit shows no door [-Wdoor-without-flag]\n"
      "gone: old.txt:12: warning: door on East of room 0, but none on West of room 2, which leads "
      "back; the door shows one way only [-Wone-sided-door]\n",
      joined(zoneDifferences(fileOf("old.txt", doors),
                             fileOf("new.txt", without(doors, "0EastDoorExists")), Options())));
}

// A zone saved again in another character set: the letters look the same, so the bytes show.
TEST(ZoneDifferences, ShowsTheBytesOfTextsThatLookTheSame) {
  // Appended to the base zone, the second Name replaces "Loft" while the second Description adds a
  // line to "Nets.". Both differ in bytes between the versions, so room 1 is paired by its number
  // alone, in the last pass of matchRooms.
  const std::string utf8 = "1Name\tCaf\xC3\xA9\n1Description\tCr\xC3\xA8me.\n";
  const std::string latin1 = "1Name\tCaf\xE9\n1Description\tCr\xE8me.\n";
  EXPECT_EQ(
      "room 1 'Café': Name 'Caf\\xC3\\xA9' → 'Caf\\xE9' (the same text in other bytes)\n"
      "room 1 'Café': Description 'Nets. Cr\\xC3\\xA8me.' → 'Nets. Cr\\xE8me.' (the same text in "
      "other "
      "bytes)\n",
      joined(zoneDifferences(fileOf("old.txt", QUAY + utf8), fileOf("new.txt", QUAY + latin1),
                             Options())));
}

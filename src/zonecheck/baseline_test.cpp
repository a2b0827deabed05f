#include "zonecheck/baseline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zone/zone.h"
#include "zonecheck/zone_check.h"

namespace {

// A hall whose drop into the cellar is meant to be one way, and whose yard has no description.
const std::string HALL =
    "ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0Down\t1\n"
    "1Name\tCellar\n1Description\tC\n1East\t2\n2Name\tYard\n2West\t1\n";

std::vector<BaselineEntry> entriesOf(const std::string& zone) {
  std::vector<BaselineEntry> entries;
  for (const Diagnostic& d : checkZone(zoneOfBytes(zone)).diagnostics)
    for (const BaselineEntry& entry : entriesOf("hall.txt", d)) entries.push_back(entry);
  return entries;
}

// The findings of `zone` that `baseline` does not accept, as "line:name".
std::string newIn(Baseline& baseline, const std::string& zone) {
  std::string text;
  for (const Diagnostic& d : checkZone(zoneOfBytes(zone)).diagnostics)
    if (!baseline.accepts("hall.txt", d))
      text += std::to_string(d.line) + ":" + std::string(d.name()) + " ";
  return text;
}

}  // namespace

TEST(Baseline, ItsTextReadsBackAsTheSameEntries) {
  const std::vector<BaselineEntry> entries = {
      {"hall.txt", "one-way-exit", 0, "Down", 0},
      {"world/a b.txt", "missing-zone-number", -1, "", 0},
  };
  const std::string text = baselineText(entries);
  EXPECT_NE(std::string::npos, text.find("hall.txt\tone-way-exit\t0\tDown\n"));
  EXPECT_NE(std::string::npos, text.find("world/a b.txt\tmissing-zone-number\t-\t\n"));
  std::vector<BaselineEntry> read;
  ASSERT_EQ("", parseBaseline(text, read));
  EXPECT_EQ(entries, read);
  EXPECT_EQ(4, read[0].line);  // after the three lines of its head
  // Saved again by an editor with CR LF line ends, and without the last one.
  read.clear();
  EXPECT_EQ("",
            parseBaseline("hall.txt\tself-exit\t3\tUp\r\n\r\nhall.txt\tunreachable\t4\t", read));
  ASSERT_EQ(2u, read.size());
  EXPECT_EQ("Up", read[0].what);
  EXPECT_EQ(3, read[1].line);
}

TEST(Baseline, RefusesALineThatIsNoEntry) {
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {"hall.txt one-way-exit 0 Down\n", "line 1"},  // blanks for TABs
      {"# head\nhall.txt\tone-way-exit\tzero\tDown\n", "line 2"},
      {"hall.txt\tone-way-exit\t0\n", "line 1"},
      {"\tone-way-exit\t0\tDown\n", "line 1"},
  };
  for (const auto& c : cases) {
    std::vector<BaselineEntry> entries;
    EXPECT_EQ(c.problem + ": not a baseline entry (FILE, WARNING, ROOM and WHAT apart by TABs)",
              parseBaseline(c.text, entries))
        << c.text;
  }
}

// Accepted warnings stay accepted when lines move; a new one is told; an entry that matches
// nothing any more is stale, unless its warning was not looked for.
TEST(Baseline, AcceptsTheSameWarningsAfterLinesMove) {
  Baseline baseline(entriesOf(HALL));
  EXPECT_EQ("", newIn(baseline, HALL));

  // Lines added at the top and the room's lines reordered: every line number moves.
  const std::string moved =
      "ZoneNumber\t1\n2West\t1\n2Name\tYard\n0Sector\tIn\n"
      "1East\t2\n1Description\tC\n1Name\tCellar\n0Down\t1\n0Description\tD\n"
      "0Name\tHall\n";
  Baseline again(entriesOf(HALL));
  EXPECT_EQ("", newIn(again, moved));
  EXPECT_TRUE(again.stale({"hall.txt"}, {}).empty());

  // A new one-way exit is told, even where it becomes a note of an accepted warning (the drop
  // into the cellar now looks meant for the yard); the yard given its description leaves a
  // stale entry.
  Baseline third(entriesOf(HALL));
  EXPECT_EQ("4:one-way-exit ", newIn(third, HALL + "2Description\tY\n2Up\t0\n"));
  const std::vector<BaselineEntry> stale = third.stale({"hall.txt"}, {});
  ASSERT_EQ(1u, stale.size());
  EXPECT_EQ("missing-description", stale[0].check);
  EXPECT_EQ(2, stale[0].room);
  EXPECT_EQ(
      "no warning of hall.txt matches this entry (missing-description, room 2, Description) any "
      "more; the line can be dropped",
      staleEntryMessage(stale[0]));
  // Not stale when the warning was turned off, or the file not checked this time.
  EXPECT_TRUE(third.stale({"hall.txt"}, {"missing-description"}).empty());
  EXPECT_TRUE(third.stale({"other.txt"}, {}).empty());
}

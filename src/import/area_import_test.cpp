/*
 * Builds small area files as strings, imports them in memory and compares the zone text, the
 * counts and the findings with what is expected. Most tests go through importOne, which wraps a
 * single file for importAreas; worldOf supplies regular chains of rooms wherever numbering or size
 * matters. The tests look at two levels of failure: ok() tells whether the files could be read,
 * failed() whether a finding leaves the zone unfit to write. The last test calls the format
 * detection and the naming of split parts directly. No state is shared between tests, so their
 * order does not matter.
 */
#include "import/area_import.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A world file of `count` rooms from vnum `first` (every `step` vnums), each with
// `descriptionLines` lines of description and an exit east to the next room and west back.
std::string worldOf(int32_t first, int count, int descriptionLines = 1, int32_t step = 1) {
  // The chain has open ends: the first room gets no west exit and the last no east one, so `count`
  // rooms have 2 * (count - 1) exits and none leads outside the area. With a `step` above 1 the
  // exits still meet existing rooms, as they use the same step.
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int32_t vnum = first + i * step;
    text += "#" + std::to_string(vnum) + "\nRoom " + std::to_string(vnum) + "~\n";
    for (int line = 0; line < descriptionLines; ++line)
      text += "Line " + std::to_string(line) + " of room " + std::to_string(vnum) + ".\n";
    // The lone '~' closes the description on a line of its own. The record's zone is first / 100
    // for each room, 30 for a first vnum of 3001, and the closing 3 is the sector that the tests
    // expect back as Forest.
    text += "~\n" + std::to_string(first / 100) + " 0 3\n";
    if (i + 1 < count) text += "D1\n~\n~\n0 -1 " + std::to_string(vnum + step) + "\n";
    if (i > 0) text += "D3\n~\n~\n0 -1 " + std::to_string(vnum - step) + "\n";
    text += "S\n";
  }
  return text + "$~\n";
}

AreaImport importOne(const std::string& bytes, const ImportSettings& settings = {},
                     const std::string& name = "town.wld") {
  // With one source in the list, a reading error has file index 0, and `name` is what the format
  // detection gets as its hint.
  return importAreas({{name, bytes}}, settings);
}

int countOf(const AreaImport& import, ImportIssue issue) {
  return static_cast<int>(std::count_if(import.findings.begin(), import.findings.end(),
                                        [&](const ImportFinding& f) { return f.issue == issue; }));
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// 3001 to 3003 less 3000 give rooms 1 to 3, so room 0 stays unused and the first name line is
// 1Name. No Renumbered finding may appear, since vnum minus a base is the plain case.
TEST(ImportNumbering, VnumMinusTheHundredsWhenEveryRoomFits) {
  const AreaImport import = importOne(worldOf(3001, 3));
  ASSERT_TRUE(import.ok()) << import.error.message;
  const std::string& zone = import.parts[0].text;
  // Finding the text at position 0 pins the start of the zone, including that ZoneNumber comes
  // first, and leaves the rest of the zone to the checks below.
  EXPECT_EQ(0u, zone.find("ZoneNumber\t30\n1Name\tRoom 3001\n1Description\tLine 0 of room 3001.\n"
                          "1Sector\tForest\n1East\t2\n"))
      << zone;
  EXPECT_TRUE(holds(zone, "3West\t2\n"));
  EXPECT_EQ(0, countOf(import, ImportIssue::Renumbered));
  EXPECT_EQ(3, import.parts[0].rooms);
  // Three rooms in a row have two neighbouring pairs, each with an exit both ways: 2 * 2 = 4.
  EXPECT_EQ(4, import.parts[0].exits);
}

TEST(ImportNumbering, FallsBackToVnumOrderWithTheTableWhenNumbersWouldNotServe) {
  // In the first row 3250 - 3000 = 250, past 199. In the second the zone has one ZoneNumber line
  // and, for each of two rooms, a name, a description, a sector and an exit: 1 + 2 * 4 = 9 lines,
  // too few for room 90. The third row's numbers would fit, but the setting asks for vnum order;
  // its note also shows that consecutive rooms are told as one range.
  const struct {
    std::string world;
    ImportSettings settings;
    std::string why, firstNote;
  } cases[] = {
      // 3050 to 3250: vnum - 3000 passes 199.
      {worldOf(3050, 3, 1, 100),
       {},
       "as vnum − 3000 would not fit 0 to 199",
       "room #3050 is room 0"},
      // 3001, 3090: room 90 lies past the few lines such a zone has.
      {worldOf(3001, 2, 1, 89),
       {},
       "as the zone's 9 lines could not address room 90 (#3090)",
       "room #3001 is room 0"},
      {worldOf(3001, 3),
       [] {
         ImportSettings s;
         s.numbering = Numbering::Index;
         return s;
       }(),
       "as --number=index asks", "rooms #3001–#3003 are rooms 0–2"},
  };
  for (const auto& c : cases) {
    const AreaImport import = importOne(c.world, c.settings);
    ASSERT_TRUE(import.ok()) << import.error.message;
    // One finding stands for the whole renumbering, with the table of old and new numbers in its
    // notes rather than a finding for each room.
    ASSERT_EQ(1, countOf(import, ImportIssue::Renumbered)) << c.why;
    const ImportFinding& found =
        *std::find_if(import.findings.begin(), import.findings.end(),
                      [](const ImportFinding& f) { return f.issue == ImportIssue::Renumbered; });
    EXPECT_EQ("rooms are numbered in vnum order from 0, " + c.why, found.message);
    ASSERT_FALSE(found.notes.empty());
    EXPECT_EQ(c.firstNote, found.notes[0].message);
    // The leading newline ties the match to a line's start, so that a key such as 10Name cannot
    // pass for room 0.
    EXPECT_TRUE(holds(import.parts[0].text, "\n0Name\t")) << c.why;
  }
}

TEST(ImportNumbering, ABaseGivenNumbersFromIt) {
  ImportSettings settings;
  settings.baseGiven = true;
  // 3000 - 2995 = 5 and 3001 - 2995 = 6, so the exit back west from room 6 leads to 5. Exits have
  // to be renumbered along with the rooms.
  settings.base = 2995;
  settings.numbering = Numbering::Offset;
  const AreaImport import = importOne(worldOf(3000, 2), settings);
  ASSERT_TRUE(import.ok());
  EXPECT_TRUE(holds(import.parts[0].text, "\n5Name\tRoom 3000\n"));
  EXPECT_TRUE(holds(import.parts[0].text, "\n6West\t5\n"));
  // Numbers asked for that the zone's lines cannot address are an error.
  settings.baseGiven = false;
  // `settings` still asks for Offset, so there is no falling back to vnum order as under Auto. The
  // 2995 left in `base` must have no effect once baseGiven is false: 3090 becomes room 90, not 95.
  const AreaImport sparse = importOne(worldOf(3001, 2, 1, 89), settings);
  ASSERT_EQ(1, countOf(sparse, ImportIssue::RoomsDoNotFit));
  EXPECT_TRUE(sparse.failed());
  EXPECT_EQ(
      "room #3090 would be room 90, which the zone's 9 lines cannot address "
      "(--number=index numbers the rooms from 0)",
      sparse.findings.back().message);
}

TEST(ImportLimits, MoreThanTwoHundredRoomsIsAnErrorThatSplitMends) {
  const AreaImport whole = importOne(worldOf(5000, 250));
  // Too many rooms is a finding and not a reading error, so ok() holds while failed() is true too.
  ASSERT_TRUE(whole.ok());
  EXPECT_TRUE(whole.failed());
  ASSERT_EQ(1, countOf(whole, ImportIssue::RoomsDoNotFit));

  ImportSettings settings;
  settings.split = true;
  settings.output = "out/town.txt";
  const AreaImport split = importOne(worldOf(5000, 250), settings);
  ASSERT_TRUE(split.ok());
  EXPECT_FALSE(split.failed());
  ASSERT_EQ(2u, split.parts.size());
  EXPECT_EQ("out/town-1.txt", split.parts[0].name);
  EXPECT_EQ("out/town-2.txt", split.parts[1].name);
  // Parts fill up in vnum order: 5000 to 5199 take the first 200 places, and the remaining 50
  // rooms start again from 0 in the second part.
  EXPECT_EQ(200, split.parts[0].rooms);
  EXPECT_EQ(50, split.parts[1].rooms);
  // 5199 east to 5200 and back west: one exit each way between the parts.
  EXPECT_EQ(2, countOf(split, ImportIssue::SplitExit));
  // 5199 is room 199 of part 1 and 5200 is room 0 of part 2. A room number means something only
  // within its own zone, so both exits across the seam are written as -1.
  EXPECT_TRUE(holds(split.parts[0].text, "\n199East\t-1\n"));
  EXPECT_TRUE(holds(split.parts[1].text, "\n0West\t-1\n"));
}

TEST(ImportLimits, PastAThousandLinesEveryDescriptionComesLast) {
  // The descriptions alone make 60 * 20 = 1200 lines, past the 1000 that are read.
  const AreaImport import = importOne(worldOf(100, 60, 20));
  ASSERT_TRUE(import.ok());
  ASSERT_EQ(1, countOf(import, ImportIssue::LineLimit));
  const std::string& zone = import.parts[0].text;
  const std::size_t lastExit = zone.rfind("West\t");
  const std::size_t firstDescription = zone.find("Description\t");
  // The last west exit standing before the first description shows that the exits come ahead of
  // all the descriptions, so the lines past the limit are description text.
  EXPECT_LT(lastExit, firstDescription);
  // Capped descriptions keep the zone's own order.
  ImportSettings settings;
  // With two lines of description a room takes at most six lines, so 60 rooms stay within 360 and
  // the zone line, far below the limit.
  settings.descriptionLines = 2;
  const AreaImport capped = importOne(worldOf(100, 60, 20), settings);
  EXPECT_EQ(0, countOf(capped, ImportIssue::LineLimit));
  EXPECT_TRUE(holds(capped.parts[0].text, "0Description\tLine 1 of room 100.\n0Sector"));
  EXPECT_FALSE(holds(capped.parts[0].text, "Line 2 of room 100."));
}

TEST(ImportExits, OutsideTheAreaMinusOneOrTheVnumKept) {
  const std::string world = "#100\nA~\nB~\n1 0 0\nD0\n~\n~\n0 -1 900\nS\n$\n";
  const AreaImport import = importOne(world);
  EXPECT_TRUE(holds(import.parts[0].text, "0North\t-1\n"));
  ASSERT_EQ(1, countOf(import, ImportIssue::OutsideExit));
  // The finding points at the D0 that opens the exit, the fifth line of the world, and not at the
  // eighth, where the vnum 900 stands.
  EXPECT_EQ(5, import.findings[0].at.line);
  ImportSettings settings;
  settings.keepOutside = true;
  EXPECT_TRUE(holds(importOne(world, settings).parts[0].text, "0North\t900\n"));
}

TEST(ImportSectors, SharedNamesByFamilyOrTheNumber) {
  // The same number can mean different things by family: 9 is Air in the plain #ROOMS file, while
  // the world file has Air at 8. Numbers without a shared name, 33 and -1, are written as they
  // are. A sector given as a word is mapped if it is known; otherwise its underscore becomes a
  // space and its first letter a capital, as ice_cave shows.
  const struct {
    std::string name, bytes, sector;
    bool numbers;
  } cases[] = {
      {"a.wld", "#1\nA~\nB~\n0 0 7\nS\n$\n", "Deep water", false},
      {"a.wld", "#1\nA~\nB~\n0 0 8\nS\n$\n", "Air", false},
      {"a.wld", "#1\nA~\nB~\n0 0 33\nS\n$\n", "33", false},
      {"a.wld", "#1\nA~\nB~\n0 0 -1\nS\n$\n", "-1", false},
      {"a.wld", "#1\nA~\nB~\n0 0 3\nS\n$\n", "3", true},
      {"a.are", "#ROOMS\n#1\nA~\nB~\n0 0 10\nS\n#0\n", "Desert", false},
      {"a.are", "#ROOMS\n#1\nA~\nB~\n0 0 9\nS\n#0\n", "Air", false},
      {"a.are", "#VERSION 1\n#ROOMS\n#1\nA~\nB~\n0 0 15\nS\n#0\n", "Swamp", false},
      {"a.are", "#ROOM\nVnum 1\nSector water_noswim~\n#ENDROOM\n", "Deep water", false},
      {"a.are", "#ROOM\nVnum 1\nSector ice_cave~\n#ENDROOM\n", "Ice cave", false},
  };
  for (const auto& c : cases) {
    ImportSettings settings;
    settings.sectorNumbers = c.numbers;
    const AreaImport import = importOne(c.bytes, settings, c.name);
    ASSERT_TRUE(import.ok()) << c.bytes << import.error.message;
    // The newline after the sector makes the match whole, so an expected 3 is not satisfied by 33.
    EXPECT_TRUE(holds(import.parts[0].text, "Sector\t" + c.sector + "\n"))
        << c.bytes << import.parts[0].text;
  }
}

TEST(ImportFiles, SeveralFilesBecomeOneZone) {
  // The files are given against vnum order on purpose of the check: rooms are sorted by vnum
  // across files, and an exit into the other file counts as inside the area.
  const AreaImport import =
      importAreas({{"east.wld", "#201\nEast~\nE.~\n2 0 1\nD3\n~\n~\n0 -1 200\nS\n$\n"},
                   {"west.wld", "#200\nWest~\nW.~\n2 0 1\nD1\n~\n~\n0 -1 201\nS\n$\n"}},
                  {});
  ASSERT_TRUE(import.ok());
  EXPECT_EQ(
      "ZoneNumber\t2\n0Name\tWest\n0Description\tW.\n0Sector\tCity\n0East\t1\n"
      "1Name\tEast\n1Description\tE.\n1Sector\tCity\n1West\t0\n",
      import.parts[0].text);
  EXPECT_EQ(1, import.parts[0].origins[1].file);
  EXPECT_EQ(0, import.parts[0].origins[5].file);
}

TEST(ImportFiles, WhatIsNoAreaIsAnErrorAtItsLine) {
  const struct {
    std::string name, bytes;
    int file;
    int64_t line;
    std::string message;
  } cases[] = {
      {"a.wld", "", 0, 1, "the file is empty: there are no rooms to import"},
      {"a.wld", std::string("#1\nA~\n\0\x01\x02", 8), 0, 3,
       "a NUL byte: this is a binary file, not an area file"},
      {"notes.txt", "Hello there.\n", 0, 1,
       "not an area file: expected a CircleMUD world file's #vnum records or an area file's "
       "#ROOMS (--from=wld, rom or smaug says which)"},
      {"a.wld", "$~\n", 0, 1, "no rooms: a CircleMUD world file with no room in it"},
  };
  for (const auto& c : cases) {
    const AreaImport import = importOne(c.bytes, {}, c.name);
    EXPECT_FALSE(import.ok()) << c.message;
    EXPECT_EQ(c.file, import.errorFile);
    EXPECT_EQ(c.line, import.error.line) << c.message;
    EXPECT_EQ(c.message, import.error.message);
  }
  const AreaImport twice = importAreas(
      {{"a.wld", "#1\nA~\nB~\n0 0 0\nS\n$\n"}, {"b.wld", "\n#1\nA~\nB~\n0 0 0\nS\n$\n"}}, {});
  EXPECT_EQ(1, twice.errorFile);
  EXPECT_EQ(2, twice.error.line);
  EXPECT_EQ("room #1 again: a.wld:1 has this vnum already", twice.error.message);
}

TEST(ImportFormats, ASmaugFileThatSaysNotSoIsReadAsSmaugWhereRomsReadingFails) {
  // Without a #VERSION line this content is taken for ROM at first. The room lines carry six
  // numbers and the exit line four, and the expected text can come about only if the file is read
  // again as SMAUG.
  const AreaImport import = importOne(
      "#AREA Moor~\n#ROOMS\n#100\nA~\nB~\n0 4 2 0 0 0\nD0\n~\n~\n0 -1 101 0\nS\n"
      "#101\nC~\nD~\n0 0 3 0 0 0\nS\n#0\n",
      {}, "moor.are");
  ASSERT_TRUE(import.ok()) << import.error.message;
  EXPECT_EQ(
      "ZoneNumber\t1\n0Name\tA\n0Description\tB\n0Sector\tField\n0North\t1\n1Name\tC\n"
      "1Description\tD\n1Sector\tForest\n",
      import.parts[0].text);
}

TEST(ImportFormats, TheContentTellsTheFamilyAndTheNameOnlyHints) {
  // The first two rows pit content against extension, and content wins. The extension decides
  // where the text is blank, and a '#' followed by a space is no record at all.
  const struct {
    std::string text, path;
    bool known;
    AreaFormat format;
  } cases[] = {
      {"#3001\n", "x.are", true, AreaFormat::Wld},
      {"#AREA x~\n#ROOMS\n", "x.wld", true, AreaFormat::Rom},
      {"#AREA x~\n#VERSION 3\n#ROOMS\n", "x.are", true, AreaFormat::Smaug},
      {"#ROOM\nVnum 1\n", "x", true, AreaFormat::Smaug},
      {"\n\n", "x.wld", true, AreaFormat::Wld},
      {"0Name\tHall\n", "zone.txt", false, AreaFormat::Wld},
      {"# a comment\n", "zone.txt", false, AreaFormat::Wld},
  };
  for (const auto& c : cases) {
    AreaFormat format = AreaFormat::Wld;
    EXPECT_EQ(c.known, detectAreaFormat(c.text, c.path, format)) << c.text;
    // `format` is compared only where detection succeeds; an unknown file's row holds a mere
    // filler there.
    if (c.known) {
      EXPECT_EQ(c.format, format) << c.text;
    }
  }
  // The extension is matched without regard to case, and it is enough when there is no text.
  EXPECT_TRUE(looksLikeAreaFile("", "midgaard.WLD"));
  EXPECT_TRUE(looksLikeAreaFile("#AREA\n", "x"));
  EXPECT_FALSE(looksLikeAreaFile("# Saltmarsh Light\n0Name\tQuay\n", "zone.txt"));
  EXPECT_EQ("zone-3.txt", splitFileName("zone.txt", 3));
  // The dot belongs to the directory, not to an extension, so the part number goes to the very
  // end.
  EXPECT_EQ("a.b/zone-1", splitFileName("a.b/zone", 1));
}

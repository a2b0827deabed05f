// zoneimport and zonecheck on area files, through the real executables: the counts of both
// programs compared, zonecheck's findings at the area's lines, bad input refused at its line with
// the -o file left alone, and the limits of a zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "import_runs.h"

namespace fs = std::filesystem;

namespace {

// The area fixtures, by name.
std::vector<std::string> fixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(IMPORT_FIXTURES_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".wld" || extension == ".are")
      names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order; sorting makes the fixtures run, and fail, in the same
  // order everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// Matches do not overlap: the search goes on from the end of the last one. A pattern that starts
// with "\n" must therefore not also consume the newline that ends its line, or the next line would
// be missed.
int countOf(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

// A world file of `count` rooms from vnum `first`, each with `lines` lines of description and
// an exit east to the next room and west back.
std::string worldOf(int first, int count, int lines = 1) {
  std::string text;
  // The first room has no way west and the last none east, so `count` rooms have 2 * count - 2
  // exits: 250 rooms have 498. Integer division gives the zone number, 6 for rooms from 600. The
  // exits' "0 -1" makes them plain ones, which is why the split test expects 0 doors.
  for (int i = 0; i < count; ++i) {
    const std::string vnum = std::to_string(first + i);
    text += "#" + vnum + "\nRoom " + vnum + "~\n";
    for (int line = 0; line < lines; ++line) text += "Line " + std::to_string(line) + ".\n";
    text += "~\n" + std::to_string(first / 100) + " 0 1\n";
    if (i + 1 < count) text += "D1\n~\n~\n0 -1 " + std::to_string(first + i + 1) + "\n";
    if (i > 0) text += "D3\n~\n~\n0 -1 " + std::to_string(first + i - 1) + "\n";
    text += "S\n";
  }
  return text + "$~\n";
}

}  // namespace

TEST_F(Import, BothProgramsCountTheSameRoomsExitsAndDoors) {
  const std::regex summary("(\\d+) rooms?, (\\d+) exits? and (\\d+) doors? from");
  const std::regex defined(": (\\d+) rooms? defined");
  // Both patterns stop before the end of the line, as countOf needs. A line with a door matches
  // `exit` as well, so doors are counted among the exits, as in zoneimport's summary.
  const std::regex exit("\n  (North|East|South|West|Up|Down): room ");
  const std::regex door("\n  (North|East|South|West|Up|Down): room [^\n]*, door '");
  for (const std::string& name : fixtureNames()) {
    fixture(name);
    const Result imported = zoneimport({name, "-o", "zone.txt"});
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(imported.output, counts, summary)) << name << imported.output;
    const Result checked = zonecheck({name});
    std::smatch rooms;
    ASSERT_TRUE(std::regex_search(checked.output, rooms, defined)) << name << checked.output;
    // Compared as matched text, not as numbers; both programs print plain decimal counts.
    EXPECT_EQ(counts[1], rooms[1]) << name;
    const std::string text = zonecheck({"--textconv", name}).output;
    EXPECT_EQ(std::stoi(counts[2]), countOf(text, exit)) << name << text;
    EXPECT_EQ(std::stoi(counts[3]), countOf(text, door)) << name << text;
    // And the zone written holds what zonecheck read from the area directly.
    EXPECT_EQ(text, zonecheck({"--textconv", "zone.txt"}).output) << name;
  }
}

TEST_F(Import, ZonecheckTellsTheImportFirstThenTheZoneAtTheAreasLines) {
  fixture("owner_after_name.are");
  const Result checked = zonecheck({"owner_after_name.are"});
  EXPECT_EQ(0, checked.status);
  // The import's own warnings name rooms by vnum (#5200), while the zone's checks use the numbers
  // the rooms got in the zone (room 2, room 1). The first warning gathers several things passed
  // over and counts as one, which makes 4 in the summary. Warnings alone leave the status at 0.
  EXPECT_EQ(
      "owner_after_name.are:12: warning: passed over what a zone file cannot hold: 1 extra "
      "description, the flags of 1 room and 2 room programs and resets [-Warea-passed-over]\n"
      "owner_after_name.are:23: warning: exit northeast of room #5200 is left out: a zone's exits "
      "are north, east, south, west, up and down [-Warea-dropped-exit]\n"
      "owner_after_name.are:27: warning: exit somewhere of room #5200 is left out: a zone's exits "
      "are north, east, south, west, up and down [-Warea-dropped-exit]\n"
      "owner_after_name.are:60: warning: door on Down of room 2, but none on Up of room 1, which "
      "leads back; the door shows one way only [-Wone-sided-door]\n"
      "owner_after_name.are: 3 rooms defined, 0 errors, 4 warnings\n",
      checked.output);
  // A one-way exit stands at its D line.
  writeFile(dir.file("oneway.wld"),
            "#100\nHall~\nA hall.\n~\n1 0 0\nD1\n~\n~\n0 -1 101\nS\n"
            "#101\nYard~\nA yard.\n~\n1 0 2\nS\n$~\n");
  // The D1 is the sixth line of oneway.wld, after the vnum, the name, two lines of description and
  // the flags. Vnums 100 and 101 have become rooms 0 and 1.
  EXPECT_EQ(
      "oneway.wld:6: warning: one-way exit: East of room 0 leads to room 1, but West of room 1 "
      "does not lead back [-Wone-way-exit]\n"
      "oneway.wld: 2 rooms defined, 0 errors, 1 warning\n",
      zonecheck({"oneway.wld"}).output);
}

TEST_F(Import, ZonecheckDrawsComparesAndShowsAreaFiles) {
  fixture("doors_and_keys.wld");
  const Result svg = zonecheck({"--svg", "doors_and_keys.wld"});
  EXPECT_EQ(0, svg.status);
  EXPECT_NE(std::string::npos, svg.output.find("The Lantern Gate"));
  const Result layout = zonecheck({"--layout", "doors_and_keys.wld"});
  EXPECT_EQ(0, layout.status);
  // The fixture has 4 rooms, the count that zoneimport reports for it in the standard input test
  // below.
  EXPECT_EQ(4, countOf(layout.output, std::regex("\n")));
  EXPECT_EQ(0, zonecheck({"--dot", "doors_and_keys.wld"}).status);
  std::string renamed = readFile(dir.file("doors_and_keys.wld"));
  // 11 is the length of "Town Square". The fixture must keep that name: if find returned npos,
  // replace would throw. Only the first occurrence changes.
  renamed.replace(renamed.find("Town Square"), 11, "Market Square");
  writeFile(dir.file("new.wld"), renamed);
  const Result diff = zonecheck({"--diff", "doors_and_keys.wld", "new.wld"});
  // Status 1 says that the files differ, as with diff; it is no failure here.
  EXPECT_EQ(1, diff.status);
  EXPECT_NE(std::string::npos, diff.output.find("Market Square")) << diff.output;
}

TEST_F(Import, BadInputIsAnErrorAtItsLineAndLeavesTheOutputAlone) {
  const struct {
    std::string name, bytes, errors;
  } cases[] = {
      {"cut.wld", "#100\nHall~\nA hall.\n~\n1 0 0\nD1\n~\n",
       "cut.wld:8: error: the door's keywords begun here has no closing '~': the file ends "
       "first\n"},
      {"tilde.wld", "#100\nHall~\nA hall.\n1 0 0\nS\n#101\nYard~\nA yard.\n~\n1 0 0\nS\n$\n",
       "tilde.wld:3: error: the room's description begun here has no closing '~' before the room "
       "on line 6\n"},
      {"vnum.are", "#ROOMS\n#1O1\nHall~\n",
       "vnum.are:2: error: the vnum after '#' is no number: '1O1'\n"},
      {"twice.wld", "#1\nA~\nB~\n0 0 0\nS\n#1\nA~\nB~\n0 0 0\nS\n$\n",
       "twice.wld:6: error: room #1 again: the room of line 1 has this vnum already\n"},
      {"empty.wld", "", "empty.wld:1: error: the file is empty: there are no rooms to import\n"},
      {"binary.are",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       "binary.are:1: error: a NUL byte: this is a binary file, not an area file\n"},
      {"notes.txt", "Dear diary,\n",
       "notes.txt:1: error: not an area file: expected a CircleMUD world file's #vnum records or "
       "an area file's #ROOMS (--from=wld, rom or smaug says which)\n"},
  };
  for (const auto& c : cases) {
    writeFile(dir.file(c.name), c.bytes);
    // Written anew for each case, so that the check below speaks of this run alone.
    writeFile(dir.file("zone.txt"), "0Name\tKept\n");
    const Result imported = zoneimport({c.name, "-o", "zone.txt"});
    EXPECT_EQ(2, imported.status) << c.name;
    EXPECT_EQ(c.errors, imported.errors) << c.name;
    EXPECT_EQ("", imported.output) << c.name;
    EXPECT_EQ("0Name\tKept\n", readFile(dir.file("zone.txt"))) << c.name;
  }
  // zonecheck says the same of an area file, and goes on with the others.
  writeFile(dir.file("good.wld"), "#1\nA~\nB~\n0 0 0\nS\n$\n");
  const Result checked = zonecheck({"cut.wld", "good.wld"});
  EXPECT_EQ(2, checked.status);
  // cut.wld is still in the folder from the loop, and cases[0] must remain its entry. The messages
  // begin with the file's name and not the program's, so the same text serves for both programs.
  EXPECT_EQ(cases[0].errors, checked.errors);
  EXPECT_NE(std::string::npos, checked.output.find("good.wld: 1 room defined")) << checked.output;
}

TEST_F(Import, AnEndlessInputStopsAtItsBound) {
  // /dev/zero never ends, so a reader without a bound would go on until memory or the time limit
  // ran out. Its bytes are all NUL, yet the error is about size: the bound is met before the
  // content is judged. --from=wld names the format, leaving nothing to detect.
  const Result imported = zoneimport({"--from=wld", "/dev/zero"});
  EXPECT_EQ(2, imported.status);
  EXPECT_EQ("zoneimport: cannot read /dev/zero: larger than the 64 MiB an area file may hold\n",
            imported.errors);
}

TEST_F(Import, MoreThanTwoHundredRoomsWantSplit) {
  writeFile(dir.file("big.wld"), worldOf(4000, 250));
  const Result whole = zoneimport({"big.wld", "-o", "zone.txt"});
  // Too many rooms is a finding about the area, told on standard output with status 1, unlike
  // input that cannot be parsed, which goes to standard error with status 2.
  EXPECT_EQ(1, whole.status);
  EXPECT_NE(std::string::npos,
            whole.output.find("error: the area holds 250 rooms, more than the 200 of a zone"))
      << whole.output;
  EXPECT_FALSE(fs::exists(dir.file("zone.txt")));

  const Result split = zoneimport({"big.wld", "--split", "-o", "town.txt"});
  EXPECT_EQ(0, split.status) << split.output << split.errors;
  // Of the area's 498 exits, the two between its 200th and 201st rooms cross the split and are in
  // neither count: 200 rooms keep 2 * 200 - 2 = 398 and 50 rooms keep 98. The part numbers go
  // before the extension of the -o name.
  EXPECT_NE(std::string::npos, split.output.find("town-1.txt: 200 rooms, 398 exits and 0 doors"))
      << split.output;
  EXPECT_NE(std::string::npos, split.output.find("town-2.txt: 50 rooms, 98 exits and 0 doors"));
  EXPECT_NE(std::string::npos, split.output.find("which is room 0 of town-2.txt")) << split.output;
  // The second zone walks from its room 0, the area's 201st room.
  const Result walked = run(QUORBUILDER_EXE, {"town-2.txt"}, "east\nquit\n");
  // Room 0 of the second file is vnum 4000 + 200 = 4200, and going east from it reaches 4201, so
  // exits inside a part are numbered from that part's own room 0.
  EXPECT_NE(std::string::npos, walked.output.find("\nRoom 4200\nLine 0.\n")) << walked.output;
  EXPECT_NE(std::string::npos, walked.output.find("\nRoom 4201\nLine 0.\n"));
}

TEST_F(Import, PastAThousandLinesOnlyDescriptionTextIsCut) {
  // 90 rooms of 12 description lines: 1439 lines.
  writeFile(dir.file("long.wld"), worldOf(600, 90, 12));
  const Result imported = zoneimport({"long.wld", "-o", "zone.txt"});
  EXPECT_EQ(0, imported.status);
  EXPECT_NE(std::string::npos, imported.output.find("warning: the zone takes 1439 lines, past the "
                                                    "1000 the emulator reads"))
      << imported.output;
  // /goto takes the zone's room numbers, 0 to 89, whereas the names carry the vnums, 600 to 689.
  // Visiting each room shows that none was lost past the emulator's limit.
  std::string typed;
  for (int room = 0; room < 90; ++room) typed += "/goto " + std::to_string(room) + "\n";
  const Result walked = run(QUORBUILDER_EXE, {"zone.txt"}, typed + "quit\n");
  for (int room = 0; room < 90; ++room) {
    const std::string name = "\nRoom " + std::to_string(600 + room) + "\n";
    EXPECT_NE(std::string::npos, walked.output.find(name)) << room;
  }
  // These are the exits between the last two rooms, 88 and 89, which would be the first to go if
  // the zone were simply cut off at its thousandth line. In [6:89], 6 is the zone number worldOf
  // wrote and 89 the room.
  EXPECT_NE(std::string::npos, walked.output.find("East  - Room 689  [6:89]"));
  EXPECT_NE(std::string::npos, walked.output.find("West  - Room 688  [6:88]"));
  // Keeping two lines of each description keeps every line.
  const Result capped = zoneimport({"long.wld", "--description-lines=2", "-o", "zone.txt"});
  EXPECT_EQ(std::string::npos, capped.output.find("warning:")) << capped.output;
}

TEST_F(Import, FindingsAsSarifAndWarningsTurnedOffOrMadeErrors) {
  fixture("exits_out_of_zone.wld");
  // With -o the zone goes to the file, which leaves standard output to the findings.
  const Result sarif = zoneimport({"--format=sarif", "exits_out_of_zone.wld", "-o", "zone.txt"});
  EXPECT_EQ(0, sarif.status);
  EXPECT_NE(std::string::npos, sarif.output.find("\"ruleId\": \"area-outside-exit\""))
      << sarif.output;
  // Without -o the zone itself takes standard output, so the summary moves to standard error and
  // calls the output <stdout>. Comparing that stream whole shows that warnings turned off are
  // neither told nor counted.
  const Result off = zoneimport({"-Wno-area-outside-exit", "-Wno-area-passed-over",
                                 "-Wno-area-dropped-exit", "exits_out_of_zone.wld"});
  EXPECT_EQ(0, off.status);
  EXPECT_EQ(
      "<stdout>: 2 rooms, 3 exits and 0 doors from exits_out_of_zone.wld, 0 errors, 0 "
      "warnings\n",
      off.errors);
  EXPECT_EQ(0u, off.output.find("ZoneNumber\t30\n0Name\tThe Ferry Landing\n"));
  // As an error the same finding gives status 1 and holds back the zone, so nothing reaches
  // standard output.
  const Result promoted = zoneimport({"-Werror=area-outside-exit", "exits_out_of_zone.wld"});
  EXPECT_EQ(1, promoted.status);
  EXPECT_EQ("", promoted.output);
}

TEST_F(Import, ReadsStandardInputAndWritesOverNoFileItReads) {
  fixture("doors_and_keys.wld");
  const Result piped =
      run(ZONEIMPORT_EXE, {"-", "-o", "zone.txt"}, readFile(dir.file("doors_and_keys.wld")));
  EXPECT_EQ(0, piped.status) << piped.errors;
  EXPECT_NE(std::string::npos,
            piped.output.find("zone.txt: 4 rooms, 6 exits and 3 doors from <stdin>"))
      << piped.output;
  // The "./" spells the same file differently, so comparing the two names as text would not catch
  // it. The check against the fixture's original then shows that the refusal came before the file
  // was opened for writing and emptied.
  const Result over = zoneimport({"doors_and_keys.wld", "-o", "./doors_and_keys.wld"});
  EXPECT_EQ(2, over.status);
  EXPECT_NE(std::string::npos, over.errors.find("would write over doors_and_keys.wld"))
      << over.errors;
  EXPECT_EQ(readFile(std::string(IMPORT_FIXTURES_DIR) + "/doors_and_keys.wld"),
            readFile(dir.file("doors_and_keys.wld")));
}

// zoneimport and zonecheck on area files, through the real executables: each fixture imported and
// walked room by room in quorbuilder, the counts of both programs compared, bad input refused at
// its line with the -o file left alone, and the limits of a zone.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int status;
  std::string output, errors;
};

class Import : public testing::Test {
 protected:
  Result run(const std::string& program, std::vector<std::string> arguments,
             const std::string& input = "") {
    Invocation invocation;
    invocation.program = program;
    invocation.arguments = std::move(arguments);
    invocation.workDir = dir.path();
    writeFile(dir.file("input"), input);
    invocation.input = dir.file("input");
    invocation.output = dir.file("output");
    invocation.errors = dir.file("errors");
    invocation.timeLimit = std::chrono::seconds(60);
    const ProgramRun ran = runProgram(invocation);
    EXPECT_FALSE(ran.timedOut);
    return {ran.status, readFile(invocation.output), readFile(invocation.errors)};
  }
  Result zoneimport(std::vector<std::string> arguments) {
    return run(ZONEIMPORT_EXE, std::move(arguments));
  }
  Result zonecheck(std::vector<std::string> arguments) {
    return run(ZONECHECK_EXE, std::move(arguments));
  }
  // Copies the fixture `name` into the working folder.
  void fixture(const std::string& name) {
    writeFile(dir.file(name), readFile(std::string(IMPORT_FIXTURES_DIR) + "/" + name));
  }

  TempDir dir;
};

// A room as the area defines it, and so as the emulator must show it.
struct ShownRoom {
  int room;
  std::string name, description;
  std::vector<std::pair<std::string, int>> exits;  // the exit list's lines and their targets
};

struct Walk {
  std::string fixture;
  int zone;
  std::vector<ShownRoom> rooms;
};

const Walk WALKS[] = {
    {"doors_and_keys.wld",
     12,
     {{0,
       "The Lantern Gate",
       "A squat gatehouse of grey stone guards the road into town. An iron\n"
       "portcullis hangs above the arch, and a lantern swings on its chain.\n",
       {{"North - A closed 'portcullis'", 1}, {"South - The Old Road", 2}}},
      {1,
       "Town Square",
       "Cobbles, a dry fountain and a crowd of pigeons.\n",
       {{"East  - The Locksmith's", 3}, {"South - A closed 'portcullis'", 0}}},
      {2,
       "The Old Road",
       "The road runs south between hedges.\n",
       {{"North - The Lantern Gate", 0}}},
      {3,
       "The Locksmith's",
       "Keys of every size hang from hooks on the walls.\n",
       {{"West  - A closed 'door'", 1}}}}},
    {"flags_as_letters.are",
     41,
     {{0,
       "Bramble Hollow",
       "Thorny bushes crowd around a hollow where the brambles part.  A\n"
       "narrow track winds north.\n",
       {{"North - The Narrow Track", 1}}},
      {1,
       "The Narrow Track",
       "The track runs between tall hedges.\n",
       {{"East  - A closed 'gate'", 2}, {"South - Bramble Hollow", 0}}},
      {2,
       "Wicker Gate",
       "A gate of woven willow leads back west.\n",
       {{"West  - A closed 'gate'", 1}}}}},
    {"lf_cr.are",
     21,
     {{0,
       "The Old Mill",
       "Merc writes LF CR line ends, and its descriptions begin with blanks.\n",
       {{"East  - A closed 'mill'", 1}}},
      {1, "The Millpond", "A pond behind the mill.\n", {{"West  - The Old Mill", 0}}}}},
    {"owner_after_name.are",
     52,
     {{0,
       "Fogmoor Crossing",
       "A crossroads lost in fog.  Signposts lean at odd angles and the\n"
       "paths run off in every direction, some of them nowhere at all.\n",
       {{"North - Peat Cutting", 1}}},
      // The ladder's flag 8 makes no door.
      {1,
       "Peat Cutting",
       "Black peat is stacked in neat rows to dry.\n",
       {{"South - Fogmoor Crossing", 0}, {"Up    - Lookout Platform", 2}}},
      {2,
       "Lookout Platform",
       "A wooden platform stands above the fog.\n",
       {{"Down  - A closed 'trapdoor'", 1}}}}},
    {"keyword_form.are",
     63,
     {{0,
       "Orchard Gate",
       "An iron gate stands open between two rows of apple trees.\n",
       {{"North - A closed 'gate'", 1}}},
      {1,
       "Among the Apple Trees",
       "Windfalls lie rotting in the grass.\nThe gate is to the south.\n",
       {{"South - A closed 'gate'", 0}}},
      {2, "The Sunken Pond", "Still black water covers the roots of drowned trees.\n", {}}}},
    {"cr_lf.wld",
     7,
     {{0,
       "The Tiled Hall",
       "This line ends in CR LF, as a file saved on Windows does.\n",
       {{"Down  - The Cellar", 1}}},
      {1, "The Cellar", "Damp stone, and a ladder up.\n", {{"Up    - The Tiled Hall", 0}}}}},
    {"text_bytes.wld",
     8,
     {{0,
       "Caf\xe9 du Port",
       "Latin-1: the caf\xe9\x92s awning flaps; &Rred&n colour codes stay.\n",
       {{"North - Caf\xc3\xa9 Street", 1}}},
      {1,
       "Caf\xc3\xa9 Street",
       "UTF-8: a na\xc3\xafve mural of the caf\xc3\xa9.\n",
       {{"South - Caf\xe9 du Port", 0}}}}},
    {"tilde_placement.wld",
     9,
     {{0,
       "A Name Ending In A Blank ",
       "The tilde stands at the end of this line.\n",
       {{"East  - ", 1}}},
      {1,
       "",
       "This description runs over three lines, and its tilde\n"
       "stands alone on the line after them, as most builders\nwrite it.\n",
       {{"West  - A Name Ending In A Blank ", 0}}}}},
    {"exits_out_of_zone.wld",
     30,
     {{0,
       "The Ferry Landing",
       "A jetty of tarred planks juts into the river.  A bell on a post calls\n"
       "the ferryman from the far bank.\n",
       {{"North - The Toll House", 1}, {"Up    - The Ferry Landing", 0}}},
      {1,
       "The Toll House",
       "A clerk counts coins behind a grille.\n",
       {{"South - The Ferry Landing", 0}}}}},
    {"four_flag_words.wld",
     15,
     {{0,
       "The Guild Hall",
       "Banners of every guild hang from the rafters.\n",
       {{"East  - The Guild Vault", 1}}},
      {1, "The Guild Vault", "A vault with a heavy door.\n", {{"West  - A closed 'vault'", 0}}}}},
};

// The room view of `room`: its name, description and exit list, as the emulator prints it.
std::string viewOf(int zone, const ShownRoom& room) {
  const std::string at = "[" + std::to_string(zone) + ":";
  std::string view = room.name + "\n" + room.description + "Obvious exits (room: " + at +
                     std::to_string(room.room) + "]):\n";
  for (const auto& [line, target] : room.exits)
    view += line + "  " + at + std::to_string(target) + "]\n";
  return view;
}

}  // namespace

TEST_F(Import, EveryRoomWalksAsTheAreaDefinesIt) {
  for (const Walk& walk : WALKS) {
    fixture(walk.fixture);
    const Result imported = zoneimport({walk.fixture, "-o", "zone.txt"});
    ASSERT_EQ(0, imported.status) << walk.fixture << imported.errors;
    std::string typed;
    for (const ShownRoom& room : walk.rooms) typed += "/goto " + std::to_string(room.room) + "\n";
    const Result walked = run(QUORBUILDER_EXE, {"zone.txt"}, typed + "quit\n");
    EXPECT_EQ(0, walked.status);
    std::size_t from = walked.output.find("Entering World!");
    ASSERT_NE(std::string::npos, from) << walk.fixture;
    for (const ShownRoom& room : walk.rooms) {
      // Each /goto shows the room just after the prompt's line end.
      const std::string view = "\n" + viewOf(walk.zone, room) + "\n";
      const std::size_t at = walked.output.find(view, from);
      EXPECT_NE(std::string::npos, at) << walk.fixture << ", room " << room.room << ":\n"
                                       << view << "---\n"
                                       << walked.output.substr(from);
      if (at != std::string::npos) from = at + view.size();
    }
  }
}

namespace {

// The area fixtures, by name.
std::vector<std::string> fixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(IMPORT_FIXTURES_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".wld" || extension == ".are")
      names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int countOf(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

// A world file of `count` rooms from vnum `first`, each with `lines` lines of description and
// an exit east to the next room and west back.
std::string worldOf(int first, int count, int lines = 1) {
  std::string text;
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
  EXPECT_EQ(4, countOf(layout.output, std::regex("\n")));
  EXPECT_EQ(0, zonecheck({"--dot", "doors_and_keys.wld"}).status);
  std::string renamed = readFile(dir.file("doors_and_keys.wld"));
  renamed.replace(renamed.find("Town Square"), 11, "Market Square");
  writeFile(dir.file("new.wld"), renamed);
  const Result diff = zonecheck({"--diff", "doors_and_keys.wld", "new.wld"});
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
  EXPECT_EQ(cases[0].errors, checked.errors);
  EXPECT_NE(std::string::npos, checked.output.find("good.wld: 1 room defined")) << checked.output;
}

TEST_F(Import, AnEndlessInputStopsAtItsBound) {
  const Result imported = zoneimport({"--from=wld", "/dev/zero"});
  EXPECT_EQ(2, imported.status);
  EXPECT_EQ("zoneimport: cannot read /dev/zero: larger than the 64 MiB an area file may hold\n",
            imported.errors);
}

TEST_F(Import, MoreThanTwoHundredRoomsWantSplit) {
  writeFile(dir.file("big.wld"), worldOf(4000, 250));
  const Result whole = zoneimport({"big.wld", "-o", "zone.txt"});
  EXPECT_EQ(1, whole.status);
  EXPECT_NE(std::string::npos,
            whole.output.find("error: the area holds 250 rooms, more than the 200 of a zone"))
      << whole.output;
  EXPECT_FALSE(fs::exists(dir.file("zone.txt")));

  const Result split = zoneimport({"big.wld", "--split", "-o", "town.txt"});
  EXPECT_EQ(0, split.status) << split.output << split.errors;
  EXPECT_NE(std::string::npos, split.output.find("town-1.txt: 200 rooms, 398 exits and 0 doors"))
      << split.output;
  EXPECT_NE(std::string::npos, split.output.find("town-2.txt: 50 rooms, 98 exits and 0 doors"));
  EXPECT_NE(std::string::npos, split.output.find("which is room 0 of town-2.txt")) << split.output;
  // The second zone walks from its room 0, the area's 201st room.
  const Result walked = run(QUORBUILDER_EXE, {"town-2.txt"}, "east\nquit\n");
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
  std::string typed;
  for (int room = 0; room < 90; ++room) typed += "/goto " + std::to_string(room) + "\n";
  const Result walked = run(QUORBUILDER_EXE, {"zone.txt"}, typed + "quit\n");
  for (int room = 0; room < 90; ++room) {
    const std::string name = "\nRoom " + std::to_string(600 + room) + "\n";
    EXPECT_NE(std::string::npos, walked.output.find(name)) << room;
  }
  EXPECT_NE(std::string::npos, walked.output.find("East  - Room 689  [6:89]"));
  EXPECT_NE(std::string::npos, walked.output.find("West  - Room 688  [6:88]"));
  // Keeping two lines of each description keeps every line.
  const Result capped = zoneimport({"long.wld", "--description-lines=2", "-o", "zone.txt"});
  EXPECT_EQ(std::string::npos, capped.output.find("warning:")) << capped.output;
}

TEST_F(Import, FindingsAsSarifAndWarningsTurnedOffOrMadeErrors) {
  fixture("exits_out_of_zone.wld");
  const Result sarif = zoneimport({"--format=sarif", "exits_out_of_zone.wld", "-o", "zone.txt"});
  EXPECT_EQ(0, sarif.status);
  EXPECT_NE(std::string::npos, sarif.output.find("\"ruleId\": \"area-outside-exit\""))
      << sarif.output;
  const Result off = zoneimport({"-Wno-area-outside-exit", "-Wno-area-passed-over",
                                 "-Wno-area-dropped-exit", "exits_out_of_zone.wld"});
  EXPECT_EQ(0, off.status);
  EXPECT_EQ(
      "<stdout>: 2 rooms, 3 exits and 0 doors from exits_out_of_zone.wld, 0 errors, 0 "
      "warnings\n",
      off.errors);
  EXPECT_EQ(0u, off.output.find("ZoneNumber\t30\n0Name\tThe Ferry Landing\n"));
  const Result promoted = zoneimport({"-Werror=area-outside-exit", "exits_out_of_zone.wld"});
  EXPECT_EQ(1, promoted.status);
  EXPECT_EQ("", promoted.output);
}

/*
 * Feeds small area files, written as literals, to the three family readers and checks the rooms,
 * exits, counts and errors they give back. Three helpers first pass the text through areaTextOf(),
 * as the readers require, and then call one reader. The tests of good input go family by family; a
 * last table collects bad input, with the line and the full message expected of it. Line numbers
 * are counted within the literal, from 1, so adding a line to a text moves the expectations below
 * it.
 */
#include "import/readers.h"

#include <gtest/gtest.h>

#include "import/area_text.h"

namespace {

// The string areaTextOf() makes lives until the end of the whole expression, which covers the
// reader's call. The three helpers share one signature so that the table of bad input can hold
// them as function pointers.
AreaRooms wld(const std::string& text) { return readWldRooms(areaTextOf(text)); }
AreaRooms rom(const std::string& text) { return readRomRooms(areaTextOf(text)); }
AreaRooms smaug(const std::string& text) { return readSmaugRooms(areaTextOf(text)); }

const std::string WLD_ROOM =
    "#3001\n"
    "The Temple~\n"
    "You stand in a temple.\n"
    "~\n"
    "30 dc 0\n"
    "D0\n"
    "An altar.\n"
    "~\n"
    "door oak~\n"
    "1 3010 3002\n"
    "E\n"
    "altar~\n"
    "It is old.\n"
    "~\n"
    "S\n"
    "$~\n";

}  // namespace

TEST(WldReader, ReadsEveryFieldWithItsLine) {
  const AreaRooms area = wld(WLD_ROOM);
  ASSERT_TRUE(area.ok()) << area.error.message;
  ASSERT_EQ(1u, area.rooms.size());
  const AreaRoom& room = area.rooms[0];
  EXPECT_EQ(3001, room.vnum);
  EXPECT_EQ(1, room.at.line);
  EXPECT_EQ("The Temple", room.name);
  EXPECT_EQ(2, room.nameAt.line);
  EXPECT_EQ(std::vector<std::string>{"You stand in a temple."}, room.description);
  EXPECT_EQ(3, room.descriptionAt.line);
  EXPECT_EQ(0, room.sectorNumber);
  EXPECT_EQ(5, room.sectorAt.line);
  EXPECT_EQ(30, room.zoneField);
  // The flags are the letters "dc", not a number, and still mark the room.
  EXPECT_TRUE(room.flagged);
  ASSERT_EQ(1u, room.exits.size());
  const AreaExit& exit = room.exits[0];
  EXPECT_EQ(0, exit.direction);
  EXPECT_EQ(6, exit.at.line);
  EXPECT_EQ("door oak", exit.keywords);
  EXPECT_EQ(9, exit.keywordsAt.line);
  EXPECT_TRUE(exit.door);
  EXPECT_EQ(3010, exit.key);
  EXPECT_EQ(3002, exit.target);
  EXPECT_EQ(10, exit.numbersAt.line);
  EXPECT_EQ(1, area.passedOver.extraDescriptions);
  EXPECT_EQ(1, area.passedOver.exitDescriptions);
  EXPECT_EQ(1, area.passedOver.flaggedRooms);
}

// "1 a 0 0 0 3" has six words: zone, four flag words and the sector. Read as the three-word form
// it would give sector 0, so the expected 3 shows that the count of words decides. The two T lines
// after S belong to the first room and are counted as programs.
TEST(WldReader, TakesTbaMudsFourFlagWordsAndItsTriggers) {
  const AreaRooms area =
      wld("#100\nA~\nB~\n1 a 0 0 0 3\nS\nT 104\nT 105\n#101\nC~\nD~\n1 0 0 0 0 2\nS\n$\n");
  ASSERT_TRUE(area.ok()) << area.error.message;
  ASSERT_EQ(2u, area.rooms.size());
  EXPECT_EQ(3, area.rooms[0].sectorNumber);
  EXPECT_EQ(2, area.rooms[1].sectorNumber);
  EXPECT_EQ(2, area.passedOver.programs);
}

// The #MOBILES section has a #100 of its own before room #100. Were it read as a room, the second
// #100 would be refused as used twice. The 'S' under #RESETS likewise must not be taken for the
// end of a room.
TEST(RomReader, ReadsOnlyTheRoomsSectionAndLettersAsFlags) {
  const std::string text =
      "#AREA\nx.are~\nX~\n{ 1 5} A X~\n100 199\n\n"
      "#MOBILES\n#100\nrat~\na rat~\nA rat.\n~\nGrey.\n~\nrat~\nAB 0 0 0\n#0\n\n"
      "#ROOMS\n#100\nCellar~\n  Cold stone.\n~\n0 CDS 3\nH 110\nD2\n~\n~\n0 0 101\nS\n"
      "#101\nStair~\nSteps.~\n0 0 4\nO owner~\nD0\n~\n~\n2 105 100\nS\n#0\n\n#RESETS\nS\n#$\n";
  const AreaRooms area = rom(text);
  ASSERT_TRUE(area.ok()) << area.error.line << ": " << area.error.message;
  ASSERT_EQ(2u, area.rooms.size());
  EXPECT_EQ("Cellar", area.rooms[0].name);
  // The text has two blanks before "Cold"; a Diku string loses its leading white space.
  EXPECT_EQ(std::vector<std::string>{"Cold stone."}, area.rooms[0].description);
  EXPECT_TRUE(area.rooms[0].flagged);
  EXPECT_EQ(3, area.rooms[0].sectorNumber);
  // Locks 0 make no door and locks 2 do, since in ROM's form a number other than 0 is a door.
  EXPECT_FALSE(area.rooms[0].exits[0].door);
  EXPECT_TRUE(area.rooms[1].exits[0].door);
  EXPECT_EQ(105, area.rooms[1].exits[0].key);
}

TEST(RomReader, ReadsAnExitWithoutItsTextsAsTheServerDoes) {
  // D0 lacks both strings: the server reads "D1" and what follows as D0's look text, and the
  // exit's numbers as D1's.
  const AreaRooms area = rom("#ROOMS\n#10\nA~\nB~\n0 0 0\nD0\nD1\n~\n~\n0 0 11\nS\n#0\n");
  ASSERT_TRUE(area.ok()) << area.error.message;
  ASSERT_EQ(1u, area.rooms[0].exits.size());
  EXPECT_EQ(0, area.rooms[0].exits[0].direction);
  EXPECT_EQ(11, area.rooms[0].exits[0].target);
  // The look text has become "D1\n", which is not empty, so the exit counts as described.
  EXPECT_TRUE(area.rooms[0].exits[0].described);
}

// 9 is 8 + 1, so its first bit is set and it is a door; 8 and 64 lack that bit. 2 lacks it too and
// is a door by the exception for that value, while 3 already passes by its first bit.
TEST(SmaugReader, DoorsAreTheFlagsFirstBitOrTwoAlone) {
  const struct {
    int32_t flags;
    bool door;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {8, false}, {64, false}, {9, true}};
  for (const auto& c : cases) {
    // The numbers line is flags, key -1, target 10 and distance 0; the exit leads back to its own
    // room, which a reader takes as it stands.
    const AreaRooms area = smaug("#ROOMS\n#10\nA~\nB~\n0 0 0\nD0\n~\ndoor~\n" +
                                 std::to_string(c.flags) + " -1 10 0\nS\n#0\n");
    ASSERT_TRUE(area.ok()) << area.error.message;
    EXPECT_EQ(c.door, area.rooms[0].exits[0].door) << c.flags;
  }
}

// Both files hold the same rooms and differ in the version alone. Under 8, "Not Assigned" becomes
// the description, and the room line is then read from "A hall.", which has two words where three
// are needed.
TEST(SmaugReader, FromVersionNineAnOwnerFollowsTheName) {
  const std::string rooms = "#ROOMS\n#10\nHall~\nNot Assigned~\nA hall.\n~\n0 0 1 0 0 0\nS\n#0\n";
  const AreaRooms owned = smaug("#VERSION 9\n" + rooms);
  ASSERT_TRUE(owned.ok()) << owned.error.message;
  EXPECT_EQ(std::vector<std::string>{"A hall."}, owned.rooms[0].description);
  const AreaRooms older = smaug("#VERSION 8\n" + rooms);
  ASSERT_FALSE(older.ok());  // the description is taken for the room line
}

TEST(SmaugReader, PassesOverResetsAndRoomPrograms) {
  const AreaRooms area = smaug(
      "#ROOMS\n#10\nA~\nB~\n0 0 1\nR M 0 10 1 10\n> speech_prog hi~\nsay hi\n~\n"
      "> rand_prog 5~\nemote waves.\n~\n|\nS\n#0\n");
  ASSERT_TRUE(area.ok()) << area.error.message;
  // One reset line and two room programs make the 3.
  EXPECT_EQ(3, area.passedOver.programs);
}

TEST(SmaugReader, ReadsTheKeywordForm) {
  const AreaRooms area = smaug(
      "#ROOM\nVnum 20\nName Orchard~\nSector forest~\nDesc   Apple trees.\nMore.\n~\n"
      "#EXIT\nDirection southwest~\nToRoom 21\n#ENDEXIT\n"
      "#EXIT\nDirection north~\nToRoom 21\nKey 25\nFlags isdoor closed~\nKeywords gate~\n"
      "#ENDEXIT\n#ENDROOM\n#ROOM\nVnum 21\nName~\nSector 3~\n#ENDROOM\n");
  ASSERT_TRUE(area.ok()) << area.error.line << ": " << area.error.message;
  ASSERT_EQ(2u, area.rooms.size());
  const AreaRoom& room = area.rooms[0];
  EXPECT_EQ("Orchard", room.name);
  EXPECT_EQ("forest", room.sectorWord);
  EXPECT_EQ((std::vector<std::string>{"Apple trees.", "More."}), room.description);
  ASSERT_EQ(2u, room.exits.size());
  // Southwest is 9, beyond the six directions of the classic D records. The exits keep the order
  // of the file, so it comes before north.
  EXPECT_EQ(9, room.exits[0].direction);
  EXPECT_EQ(0, room.exits[1].direction);
  EXPECT_TRUE(room.exits[1].door);
  EXPECT_EQ(25, room.exits[1].key);
  EXPECT_EQ("gate", room.exits[1].keywords);
  // "Name~" has its '~' directly behind the key, which means an empty name, not an unknown key.
  EXPECT_EQ("", area.rooms[1].name);
  // A sector given as digits goes into sectorNumber, where "forest" above went into sectorWord.
  EXPECT_EQ(3, area.rooms[1].sectorNumber);
}

TEST(AreaReaders, BadInputIsAnErrorAtItsLine) {
  const struct {
    AreaRooms (*read)(const std::string&);
    std::string text;
    int64_t line;
    std::string message;
  } cases[] = {
      {wld, "#3001\nHall~\nA hall.\n~\n30 0 0\n", 1,
       "room #3001 begun here has no S: the file ends first"},
      {wld, "#3001\nHall~\nA hall.\n~\n30 0 0\nS\n", 7,
       "the file ends without the '$' that ends a world file"},
      {wld, "#30x1\nHall~\n", 1, "the vnum after '#' is no number: '#30x1'"},
      {wld, "#1\nA~\nB~\n0 0 0\nS\n#1\nA~\nB~\n0 0 0\nS\n$\n", 6,
       "room #1 again: the room of line 1 has this vnum already"},
      {wld, "#1\nA~\nB~\n0 0 0\nD0\n~\n~\n0 2\nS\n$\n", 8,
       "expected the exit's three numbers, door flag, key and target room, not '0 2'"},
      {wld, "#1\nA~\nB~\n0 0\nS\n$\n", 4,
       "expected the room line of #1: zone, flags and sector (or tbaMUD's zone, four flags and "
       "sector), not '0 0'"},
      {wld, "#1\nA~\nB~\n0 0 0\nD12\n", 5,
       "there is no direction 12; D0 to D5 are north, east, south, west, up and down"},
      {wld, "#1\nA hall\nB~\n0 0 0\nS\n#2\nC~\n", 2,
       "the room's name begun here runs on to the next line: its '~' is missing"},
      {wld, "hello\n", 1, "expected a room's #vnum, or the '$' that ends the file, not 'hello'"},
      {rom, "#AREA x~\n", 1, "no #ROOMS section: the file holds no rooms"},
      {rom, "#ROOMS\n#1\nA~\nB~\n0 0 0\nS\n", 1,
       "the #ROOMS section begun here has no #0: the file ends first"},
      {rom, "#ROOMS\n#1\nA~\nB~\n0 0 0\nD0\n~\n~\n1 2\nS\n#0\n", 10,
       "expected the exit's target room, a number, not 'S'"},
      {rom, "#ROOMS\n#1\nA~\nB~\n0 0 0\nQ\nS\n#0\n", 6, "expected D, E or S in room #1, not 'Q'"},
      {smaug, "#ROOMS\n#1\nA~\nB~\n0 0 0\nD0\n~\n~\n1 2\nS\n#0\n", 9,
       "expected the exit's flags, key and target room (and its distance), at least three numbers"},
      {smaug, "#ROOM\nVnum 5\nName A~\n", 1,
       "the #ROOM begun here has no #ENDROOM: the file ends first"},
      {smaug, "#ROOM\nName A~\n#ENDROOM\n", 1, "the #ROOM begun here has no Vnum"},
      {smaug, "#ROOM\nVnum 5\n#EXIT\nDirection upward~\n#ENDEXIT\n#ENDROOM\n", 4,
       "there is no direction 'upward'"},
  };
  for (const auto& c : cases) {
    const AreaRooms area = c.read(c.text);
    EXPECT_FALSE(area.ok()) << c.text;
    // Checked apart from the message, since most messages do not name the line they belong to.
    EXPECT_EQ(c.line, area.error.line) << c.text;
    EXPECT_EQ(c.message, area.error.message) << c.text;
  }
}

/*
 * Checks how one zone line is split into room digits, key and value, and what the split line then
 * does to a room. Splitting is tested first against hand-written results, then by comparing the
 * split that may use the direct key lookup with the one that searches for the TAB. The remaining
 * tests send whole lines through both splitting and applying, and read the outcome and the room's
 * fields.
 */
#include "zone/zone_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zone/directions.h"

TEST(SplitZoneLine, SplitsRoomDigitsKeyAndValue) {
  // With the TAB at position 3 or later, at most tab - 2 characters are tried as room digits. In
  // "123\t5" the TAB is at 3, so only the 1 is a digit and "23" stays as the key; in "12\tx" it is
  // at 2, so none is.
  const struct {
    std::string line;
    std::size_t tab, digits;
    int32_t room;
    std::string key, value;
    bool zoneNumber;
  } cases[] = {
      {"ZoneNumber\t42", 10, 0, 0, "ZoneNumber", "42", true},
      {"0Name\tThe Gate", 5, 1, 0, "Name", "The Gate", false},
      {"12North\t13", 7, 2, 12, "North", "13", false},
      {"3Up\t-1", 3, 1, 3, "Up", "-1", false},
      {"5WestDoorExists\tTrue", 15, 1, 5, "WestDoorExists", "True", false},
      {"Name\tHall", 4, 0, 0, "Name", "Hall", false},
      {"12\tx", 2, 0, 0, "12", "x", false},   // no room digits before a two-byte key
      {"123\t5", 3, 1, 1, "23", "5", false},  // only position 0 may be a digit
      {"12Up\t5", 4, 2, 12, "Up", "5", false},
      {"007Name\tX", 7, 3, 7, "Name", "X", false},
      {"7Name\tA\tB", 5, 1, 7, "Name", "A\tB", false},  // only the first TAB separates
      {"0North \t5", 7, 1, 0, "North ", "5", false},
      {"Hello", 0, 0, 0, "", "ello", false},  // no TAB: split as if it stood at 0
      {"\tvalue", 0, 0, 0, "", "value", false},
      {"", 0, 0, 0, "", "", false},
      {"ZoneNumber", 0, 0, 0, "", "oneNumber", false},
      {"99999999999Name\tX", 15, 11, 2147483647, "Name", "X", false},
      // A NUL cuts the key and the value, but not the positions.
      {std::string("0Na\0me\tX", 8), 6, 1, 0, "Na", "X", false},
      {std::string("0Name\0junk\tA", 12), 10, 1, 0, "Name", "A", false},
      {std::string("0NorthDoorExists\tTrue\0x", 23), 16, 1, 0, "NorthDoorExists", "True", false},
      {std::string("ZoneNumber\0\t9", 13), 11, 0, 0, "ZoneNumber", "9", false},
  };
  for (const auto& c : cases) {
    // A line without a NUL splits the same whether or not its file may hold one.
    const bool holdsNul = c.line.find('\0') != std::string::npos;
    for (const bool mayHoldNul : {true, false}) {
      // Passing false promises a line without NUL, and the split then skips the cut: the key "Na"
      // of the first NUL case would keep all five characters before its TAB.
      if (holdsNul && !mayHoldNul) continue;
      const ZoneLine split = splitZoneLine(c.line, mayHoldNul);
      SCOPED_TRACE("line: \"" + c.line + "\", mayHoldNul " + std::to_string(mayHoldNul));
      EXPECT_EQ(c.tab, split.tabPosition);
      EXPECT_EQ(c.digits, split.digitCount);
      EXPECT_EQ(c.room, split.roomIndex);
      EXPECT_EQ(c.key, split.key);
      EXPECT_EQ(c.value, split.value);
      EXPECT_EQ(c.zoneNumber, split.isZoneNumberLine);
    }
  }
}

// A line of a file without NUL takes a shorter way to its room key: it must end where the
// search for the TAB ends, on every mix of digits, key-like text and separators.
TEST(SplitZoneLine, TheWayWithoutNulSplitsAsTheSearchDoes) {
  // Besides each real key come near misses: its last character missing, an "s" added, its first
  // letter in lower case (bit 0x20 in ASCII).
  std::vector<std::string> keys;
  for (const std::string_view key : roomKeyNames()) {
    keys.emplace_back(key);
    keys.emplace_back(key.substr(0, key.size() - 1));
    keys.emplace_back(std::string(key) + "s");
    std::string lower(key);
    lower[0] = static_cast<char>(lower[0] | 0x20);
    keys.push_back(lower);
  }
  // "12" runs into the digits before it. For "012\t5" the direct lookup first reads three digits
  // and room 12, finds no key, and the search must overwrite that with one digit, room 0 and key
  // "12".
  for (const char* other : {"", "N", "D", "ZoneNumber", "12", "North Door", "Up7", "n"}) {
    keys.emplace_back(other);
  }
  // 2147483647 is the largest room value; the two numbers after it must saturate to it on both
  // ways.
  const char* digits[] = {"", "0", "12", "199", "007", "2147483647", "2147483648", "99999999999"};
  const char* tails[] = {"", "\t", "\t5", "\tTrue", "\t\tx", " \t5", "x\t5", "\r", "\t1\t2"};
  for (const char* number : digits) {
    for (const std::string& key : keys) {
      for (const char* tail : tails) {
        const std::string line = number + key + tail;
        SCOPED_TRACE("line: \"" + line + '"');
        const ZoneLine searched = splitZoneLine(line, true);
        const ZoneLine found = splitZoneLine(line, false);
        EXPECT_EQ(searched.tabPosition, found.tabPosition);
        EXPECT_EQ(searched.digitCount, found.digitCount);
        EXPECT_EQ(searched.roomIndex, found.roomIndex);
        EXPECT_EQ(searched.key, found.key);
        // Equal text could still lie at different places, and empty views compare equal wherever
        // they point, so the addresses are compared too. This works because both splits view the
        // same `line`.
        EXPECT_EQ(searched.key.data(), found.key.data());
        EXPECT_EQ(searched.value, found.value);
        EXPECT_EQ(searched.value.data(), found.value.data());
        // The direct lookup returns with this flag still false, which is right only as long as
        // "ZoneNumber" is no room key.
        EXPECT_EQ(searched.isZoneNumberLine, found.isZoneNumberLine);
        EXPECT_EQ(searched.roomKey, found.roomKey);
      }
    }
  }
}

class ApplyZoneLine : public testing::Test {
 protected:
  void SetUp() override { resetRooms(table); }
  // The room digits play no part here: applyZoneLine() does not look at roomIndex, so every line
  // lands in `room`. No buffer is handed over either, so descriptions are appended.
  LineOutcome apply(const std::string& line) { return applyZoneLine(splitZoneLine(line), room); }
  RoomTable table;
  // Must stay below `table`: members are initialised in the order of their declaration, and this
  // one refers into it.
  Room& room = table[0];
};

TEST_F(ApplyZoneLine, SetsEachKindOfField) {
  EXPECT_EQ(LineOutcome::NameSet, apply("0Name\tHall"));
  EXPECT_EQ(LineOutcome::FieldSet, apply("0Sector\tInside"));
  EXPECT_EQ(LineOutcome::FieldSet, apply("0West\t  12abc"));
  EXPECT_EQ(LineOutcome::FieldSet, apply("0UpDoorName\ttrapdoor"));
  EXPECT_EQ(LineOutcome::FieldSet, apply("0UpKey\t-5"));
  EXPECT_EQ(LineOutcome::FieldSet, apply("0UpDoorExists\tTrue"));
  // A value without a number still counts as set, and gives 0.
  EXPECT_EQ(LineOutcome::FieldSet, apply("0Down\tx"));
  EXPECT_EQ("Hall", room.name);
  EXPECT_EQ("Inside", room.sector);
  EXPECT_EQ(12, room.west);
  EXPECT_EQ("trapdoor", room.upDoorName);
  EXPECT_EQ(-5, room.upKey);
  EXPECT_TRUE(room.upDoorExists);
  EXPECT_EQ(0, room.down);
}

TEST_F(ApplyZoneLine, EveryKeyReachesItsOwnField) {
  // In the order of DIRECTIONS, which the same index reads below. Exits get 10 to 15 and keys 20
  // to 25, so a number that reaches the wrong field shows.
  const char* directions[] = {"North", "East", "South", "West", "Up", "Down"};
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const std::string word = directions[d];
    SCOPED_TRACE(word);
    apply("0" + word + "\t" + std::to_string(10 + d));
    apply("0" + word + "Key\t" + std::to_string(20 + d));
    apply("0" + word + "DoorName\t" + word + " door");
    apply("0" + word + "DoorExists\tTrue");
    EXPECT_EQ(10 + d, room.*DIRECTIONS[d].exit);
    EXPECT_EQ(20 + d, room.*DIRECTIONS[d].key);
    EXPECT_EQ(word + " door", room.*DIRECTIONS[d].doorName);
    EXPECT_TRUE(room.*DIRECTIONS[d].doorExists);
  }
}

TEST_F(ApplyZoneLine, DescriptionLinesAddUpAndOnlyTheFirstCounts) {
  EXPECT_EQ(LineOutcome::FirstDescription, apply("0Description\tB"));
  // An empty value still adds its LF, turning "B\n" into "B\n\n".
  EXPECT_EQ(LineOutcome::FieldSet, apply("0Description\t"));
  EXPECT_EQ(LineOutcome::FieldSet, apply("0Description\tD"));
  EXPECT_EQ("B\n\nD\n", room.description);
}

TEST_F(ApplyZoneLine, LeavesTheRoomAloneForUnknownKeysAndFalseDoors) {
  // "ZoneNumber" is unidentified here as well, since applyFileLine() sets the number before it
  // applies the line to a room.
  for (const char* line :
       {"0NorthDoorExists\tFalse", "0UpDoorExists\ttrue", "0UpDoorExists\tTrue ", "0North \t5",
        "0name\tx", "ZoneNumber\t7", "0NorthDoor\t1", "Hello", ""}) {
    EXPECT_EQ(LineOutcome::Unidentified, apply(line)) << "line: \"" << line << '"';
  }
  EXPECT_EQ("***FREE***", room.name);
  EXPECT_FALSE(room.northDoorExists);
  EXPECT_FALSE(room.upDoorExists);
  EXPECT_EQ(-1, room.north);
}

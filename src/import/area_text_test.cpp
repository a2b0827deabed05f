/*
 * Runs the text helpers and the cursor on short literals and checks what they read, where the
 * reading stands afterwards and which error is recorded. The string tests are tables in which a
 * row gets a fresh cursor, because a cursor keeps its place, its line and its first error. The
 * number and flag tests make several readings in a row on one cursor, so a reading starts where
 * the one before it stopped.
 */
#include "import/area_text.h"

#include <gtest/gtest.h>

// The row with a NUL passes its length, 4, because a std::string made from the bare literal would
// stop at the NUL and hold just "x".
TEST(AreaTextOf, DropsACrBesideAnLfAndKeepsEveryOtherByte) {
  const struct {
    std::string bytes, expected;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},  // CR LF, as Windows saves
      {"a\n\rb\n\r", "a\nb\n"},  // LF CR, as Merc writes
      {"a\rb\n", "a\rb\n"},      // a CR alone is data
      {"a\r\r\nb", "a\r\nb"},    // CR CR LF: the first CR stays
      {std::string("x\0y\n", 4), std::string("x\0y\n", 4)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, areaTextOf(c.bytes)) << c.bytes;
}

TEST(AreaCursor, ReadsStringsAsEachFamilyEndsThem) {
  const struct {
    StringEnd end;
    std::string text, expected;
    int64_t startLine, lineAfter;
  } cases[] = {
      {StringEnd::LineEndingInTilde, "Hall~\nnext", "Hall", 1, 2},
      {StringEnd::LineEndingInTilde, "Hall ~  \n", "Hall ", 1, 2},  // the name's blank stays
      {StringEnd::LineEndingInTilde, "one\ntwo\n~\n", "one\ntwo\n", 1, 4},
      {StringEnd::LineEndingInTilde, "a ~ b\nc~\n", "a ~ b\nc", 1, 3},  // '~' mid-line is text
      {StringEnd::LineEndingInTilde, "  kept blanks~\n", "  kept blanks", 1, 2},
      {StringEnd::Tilde, "\n   Stripped blanks.\n~\n", "Stripped blanks.\n", 2, 3},
      {StringEnd::Tilde, "gate~ 1 2 3\n", "gate", 1, 1},
      {StringEnd::Tilde, "~\n", "", 1, 1},
  };
  for (const auto& c : cases) {
    // The cursor holds a view of c.text, which lives in the table and so outlasts it.
    AreaCursor cursor(c.text);
    std::string text;
    int64_t start = 0;
    ASSERT_TRUE(cursor.readString(c.end, text, start, "the name")) << c.text;
    EXPECT_EQ(c.expected, text) << c.text;
    EXPECT_EQ(c.startLine, start) << c.text;
    EXPECT_EQ(c.lineAfter, cursor.line()) << c.text;
  }
}

TEST(AreaCursor, AStringWithoutItsTildeIsAnErrorAtItsStart) {
  const struct {
    StringEnd end;
    std::string text;
    int64_t line;
    std::string message;
  } cases[] = {
      {StringEnd::LineEndingInTilde, "\nHall\nmore\n", 1,
       "the name begun here has no closing '~': the file ends first"},
      {StringEnd::LineEndingInTilde, "Hall\nmore\n#3002\nNext~\n", 1,
       "the name begun here has no closing '~' before the room on line 3"},
      {StringEnd::Tilde, "Hall\n#3002\nNext~\n", 1,
       "the name begun here has no closing '~' before the room on line 2"},
      {StringEnd::Tilde, "  ", 1, "the name begun here has no closing '~': the file ends first"},
  };
  for (const auto& c : cases) {
    AreaCursor cursor(c.text);
    std::string text;
    int64_t start = 0;
    EXPECT_FALSE(cursor.readString(c.end, text, start, "the name")) << c.text;
    EXPECT_EQ(c.line, cursor.error().line) << c.text;
    EXPECT_EQ(c.message, cursor.error().message) << c.text;
  }
}

TEST(AreaCursor, ReadsNumbersAndFlagsAsNumbersOrLetters) {
  AreaCursor cursor("  -1 3001\n CDS 0 A|B *");
  int32_t number = 0;
  bool set = false;
  ASSERT_TRUE(cursor.readNumber(number, "a key"));
  EXPECT_EQ(-1, number);
  ASSERT_TRUE(cursor.readNumber(number, "a room"));
  EXPECT_EQ(3001, number);
  ASSERT_TRUE(cursor.readFlags(set, "flags"));
  EXPECT_TRUE(set);
  // `set` is still true from "CDS", so this reading of "0" shows that readFlags() also clears it.
  ASSERT_TRUE(cursor.readFlags(set, "flags"));
  EXPECT_FALSE(set);
  ASSERT_TRUE(cursor.readFlags(set, "flags"));
  EXPECT_TRUE(set);
  EXPECT_FALSE(cursor.readFlags(set, "the sector"));
  EXPECT_EQ(2, cursor.error().line);
  EXPECT_EQ("expected the sector, as a number or letters, not '*'", cursor.error().message);
}

TEST(AreaCursor, ANumberMissingSaysWhatWasExpectedAndWhatStands) {
  AreaCursor cursor("1 3001\nD1\n");
  int32_t number = 0;
  ASSERT_TRUE(cursor.readNumber(number, "the locks"));
  ASSERT_TRUE(cursor.readNumber(number, "the key"));
  EXPECT_FALSE(cursor.readNumber(number, "the exit's target room"));
  EXPECT_EQ(2, cursor.error().line);
  EXPECT_EQ("expected the exit's target room, a number, not 'D1'", cursor.error().message);
  AreaCursor ended("7");
  ASSERT_TRUE(ended.readNumber(number, "a"));
  EXPECT_FALSE(ended.readNumber(number, "the sector"));
  EXPECT_EQ("expected the sector, but the file ends", ended.error().message);
}

TEST(AreaWords, SplitLinesAndKeywords) {
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), linesOf("a\nb\n"));
  EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), linesOf("a\n\nb"));
  // An empty text has no line at all, not one empty line.
  EXPECT_EQ(std::vector<std::string>{}, linesOf(""));
  EXPECT_EQ("gate", firstWord("  gate wicker"));
  EXPECT_EQ("door", firstWord("door\n"));  // a keyword spread over two lines
  EXPECT_EQ("", firstWord(" \n "));
  EXPECT_EQ("a b c", oneLine("a\nb\tc"));
}

/*
 * Holds both ways of reading an integer to tables of texts and expected results. The first table
 * checks the plain value from textToInt(), the second the flags that readInt() sets beside it.
 */
#include "zone/text_to_int.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextToInt, ReadsLikeAtoiAndSaturates) {
  const struct {
    // A std::string built with its length keeps the NUL inside "6\09", where a plain C string
    // would end.
    std::string text;
    int32_t expected;
  } cases[] = {
      {"12", 12},
      {"-1", -1},
      {"+7", 7},
      {"  5", 5},
      {"\t\n\v\f\r8", 8},  // every C white-space byte is skipped
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+-3", 0},  // one sign only
      {"- 3", 0},  // no white space after the sign
      {"007", 7},
      {std::string("6\0"
                   "9",
                   3),
       6},  // stops at the NUL
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999", -2147483647 - 1},
      {"00000000000000000000042", 42},  // leading zeros do not overflow
  };
  // The cases take both routes of textToInt(): "007" stays in its short loop, "12abc" leaves it at
  // the 'a' for readInt(), and the empty text and those over nine characters go straight there.
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, textToInt(c.text)) << "text: \"" << c.text << '"';
}

TEST(ReadInt, TellsWhatTheReadingPassedOver) {
  const struct {
    std::string text;
    bool hasDigits, saturated, trailingText;
  } cases[] = {
      {"12", true, false, false},          {" -12", true, false, false},
      {"12abc", true, false, true},        {"12 ", true, false, true},
      {"abc", false, false, false},        {"", false, false, false},
      {"2147483647", true, false, false},  {"2147483648", true, true, false},
      {"-2147483648", true, false, false}, {"-2147483649", true, true, false},
      {"99999999999x", true, true, true},
  };
  // "abc" expects no trailing text, since that flag needs digits before it.
  for (const auto& c : cases) {
    const IntReading reading = readInt(c.text);
    EXPECT_EQ(c.hasDigits, reading.hasDigits) << "text: \"" << c.text << '"';
    EXPECT_EQ(c.saturated, reading.saturated) << "text: \"" << c.text << '"';
    EXPECT_EQ(c.trailingText, reading.trailingText) << "text: \"" << c.text << '"';
  }
}

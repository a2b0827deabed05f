#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8SequenceLength, IsOneForEveryByteThatStartsNoSequence) {
  const struct {
    unsigned char first, last;
    std::size_t length;
  } ranges[] = {
      {0x00, 0x7F, 1},                                                     // ASCII
      {0x80, 0xBF, 1},                                                     // continuation bytes
      {0xC0, 0xC1, 1},                                                     // overlong
      {0xC2, 0xDF, 2}, {0xE0, 0xEF, 3}, {0xF0, 0xF4, 4}, {0xF5, 0xFF, 1},  // past U+10FFFF
  };
  for (const auto& r : ranges)
    for (unsigned lead = r.first; lead <= r.last; ++lead)
      EXPECT_EQ(r.length, utf8SequenceLength(static_cast<unsigned char>(lead))) << lead;
}

TEST(WellFormedUtf8Length, TakesOnlyWholeSequencesOfTheStandardsForms) {
  const struct {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"a", 0},                 // ASCII is no sequence of two bytes or more
      {"\xC3\x91x", 2},         // Ñ
      {"\xE2\x80\x93", 3},      // an en dash
      {"\xF0\x9F\x8F\xB0", 4},  // a castle
      {"\xE2\x80", 0},          // cut short
      {"\xC3x", 0},             // not continued
      {"\xC0\x80", 0},          // overlong
      {"\xE0\x9F\xBF", 0},      // overlong
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF0\x8F\xBF\xBF", 0},  // overlong
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
      {"\x80", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.length, wellFormedUtf8Length(c.text)) << c.text;
}

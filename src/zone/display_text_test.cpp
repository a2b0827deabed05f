#include "zone/display_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(DisplayText, KeepsUtf8ReadsOtherHighBytesAsLatin1AndHandlesControls) {
  const struct {
    std::string bytes, dropped, escaped;
  } cases[] = {
      {"Hall", "Hall", "Hall"},
      {"Ang\xC3\xBAstia", "Ang\xC3\xBAstia", "Ang\xC3\xBAstia"},  // UTF-8 stays
      {"Ang\xFAstia", "Ang\xC3\xBAstia", "Ang\xC3\xBAstia"},      // Latin-1 becomes UTF-8
      {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},     // three bytes
      {"\xF0\x9F\x8F\xB0", "\xF0\x9F\x8F\xB0", "\xF0\x9F\x8F\xB0"},
      {"\xC3", "\xC3\x83", "\xC3\x83"},                               // a cut sequence is Latin-1
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", "\xC3\x80\xC2\xAF"},           // so is an overlong one
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0", "\xC3\xAD\xC2\xA0\\x80"},  // a surrogate
      {"a\tb\r", "ab", "a\\tb\\r"},
      {std::string("a\0b", 3), "ab", "a\\x00b"},
      {"\x7F\x85\xC2\x85", "", "\\x7F\\x85\\x85"},  // DEL and the C1 controls, both spellings
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dropped, displayText(c.bytes)) << "bytes: " << c.bytes;
    EXPECT_EQ(c.escaped, displayText(c.bytes, Controls::Escape)) << "bytes: " << c.bytes;
  }
}

// The bidirectional controls would reorder what a reader sees of the text around them: they
// are controls like the others. Their neighbours are plain characters.
TEST(DisplayText, TreatsTheBidirectionalControlsAsControls) {
  const struct {
    std::string bytes, dropped, escaped;
  } cases[] = {
      {"a\xE2\x80\xAE"
       "b",
       "ab", "a\\u202Eb"},  // RIGHT-TO-LEFT OVERRIDE
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "", "\\u202A\\u202B\\u202C\\u202D"},
      {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "", "\\u2066\\u2067\\u2068\\u2069"},
      {"\xE2\x80\xA9\xE2\x80\xAF", "\xE2\x80\xA9\xE2\x80\xAF", "\xE2\x80\xA9\xE2\x80\xAF"},
      {"\xE2\x81\xA5\xE2\x81\xAA", "\xE2\x81\xA5\xE2\x81\xAA", "\xE2\x81\xA5\xE2\x81\xAA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dropped, displayText(c.bytes)) << "bytes: " << c.bytes;
    EXPECT_EQ(c.escaped, displayText(c.bytes, Controls::Escape)) << "bytes: " << c.bytes;
  }
}

// Written a piece at a time, a long text reads as it does whole: no sequence is cut in two.
TEST(DisplayText, WritesALongTextInPiecesAsItReadsWhole) {
  std::string bytes;
  for (int i = 0; bytes.size() < 300 * 1024; ++i)
    bytes += i % 3 == 0 ? "\xC3\xBA" : i % 3 == 1 ? "\xE2\x80\xAEx\x01" : "\xF0\x9F\x8F\xB0\xFA";
  for (const Controls controls : {Controls::Drop, Controls::Escape}) {
    std::ostringstream written;
    writeDisplayText(written, bytes, controls);
    EXPECT_TRUE(displayText(bytes, controls) == written.str());
  }
}

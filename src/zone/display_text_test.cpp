#include "zone/display_text.h"

#include <gtest/gtest.h>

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

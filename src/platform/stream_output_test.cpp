#include "platform/stream_output.h"

#include <gtest/gtest.h>

#include <string>

TEST(WholeUtf8Prefix, HoldsBackOnlyASequenceCutAtTheEnd) {
  const struct {
    std::string bytes;
    std::size_t whole;
  } cases[] = {
      {"", 0},
      {"rooms 3", 7},
      {"3\xE2\x80\x93", 4},     // a whole en dash
      {"3\xE2\x80", 1},         // two bytes of three
      {"3\xE2", 1},             // one of three
      {"\xC3\x91", 2},          // a whole two-byte sequence
      {"a\xC3", 1},             // its first byte
      {"\xF0\x9F\x8F\xB0", 4},  // a whole four-byte sequence
      {"\xF0\x9F\x8F", 0},      // three bytes of four
      {"x\x80\x80\x80", 4},     // stray continuation bytes wait for nothing
      {"a\xC0", 2},             // nor does a byte that starts no sequence
      {"a\xF8\x80", 3},
      {"\x80\x80\x80\x80", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(c.whole, wholeUtf8Prefix(c.bytes)) << "bytes: " << c.bytes;
}

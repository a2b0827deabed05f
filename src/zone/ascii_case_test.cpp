/*
 * Runs asciiEqualIgnoringCase over a table of pairs and prints the pair of any row that fails.
 */
#include "zone/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

TEST(AsciiEqualIgnoringCase, MatchesOnlyNamesTheSameButForAsciiCase) {
  const struct {
    // Strings with a length of their own, so that the last row keeps its NUL and differs in size.
    std::string a, b;
    bool expected;
  } cases[] = {
      {"NorthKey", "northkey", true},
      {"NORTHKEY", "NorthKey", true},
      {"", "", true},
      {"North", "NorthKey", false},
      {"North", "Nprth", false},
      {"@", "`", false},                // the bytes beside the letters
      {"\xc3\x89", "\xc3\xa9", false},  // É and é: only ASCII letters fold
      {std::string("a\0", 2), "a", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, asciiEqualIgnoringCase(c.a, c.b)) << c.a << " / " << c.b;
}

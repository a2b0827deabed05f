/*
 * Pins the wording helpers to exact text: how runs of numbers are shortened, and how words agree
 * with a count. The range cases go from the empty list to a mix of runs and single numbers; the
 * count cases include 0, which takes the plural.
 */
#include "zonecheck/finding_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ShortRanges, RunsOfThreeOrMoreBecomeRanges) {
  const struct {
    std::vector<int64_t> numbers;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{3}, "3"},
      {{4, 5}, "4, 5"},
      {{4, 5, 6}, "4–6"},
      {{1, 2, 3, 9, 11, 12, 13, 14, 30}, "1–3, 9, 11–14, 30"},
  };
  // The expected text is printed on failure to tell which case broke.
  for (const auto& c : cases) EXPECT_EQ(c.expected, shortRanges(c.numbers)) << c.expected;
}

TEST(Counted, WordsAgreeWithTheCount) {
  EXPECT_EQ("1 line", counted(1, "line"));
  EXPECT_EQ("0 lines", counted(0, "line"));
  EXPECT_EQ("a CR", counted(1, "CR", "a"));
  EXPECT_EQ("3 CRs", counted(3, "CR", "a"));
  EXPECT_EQ("its line", "its " + counted(1, "line", ""));
  EXPECT_EQ("its 2 lines", "its " + counted(2, "line", ""));
  EXPECT_EQ("room 3", roomsNamed({3}));
  EXPECT_EQ("rooms 4–6, 9", roomsNamed({4, 5, 6, 9}));
  EXPECT_EQ("lies", agreeing(1, "lies", "lie"));
  EXPECT_EQ("lie", agreeing(2, "lies", "lie"));
}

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
  for (const auto& c : cases) EXPECT_EQ(c.expected, shortRanges(c.numbers)) << c.expected;
}

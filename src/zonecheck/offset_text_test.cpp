/*
 * Pins the offset wording to exact text, with both signs of each axis and with no difference at
 * all.
 */
#include "zonecheck/offset_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DescribeOffset, NamesEachAxisThatDiffers) {
  EXPECT_EQ("1 east and 1 south", describeOffset({0, 1, 0}, {1, 0, 0}));
  EXPECT_EQ("2 west, 1 north and 3 up", describeOffset({2, 0, 0}, {0, 1, 3}));
  EXPECT_EQ("1 down", describeOffset({0, 0, 0}, {0, 0, -1}));
  EXPECT_EQ("the same cell", describeOffset({1, 1, 1}, {1, 1, 1}));
}

}  // namespace

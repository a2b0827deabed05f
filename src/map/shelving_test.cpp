#include "map/shelving.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string spotsOf(const Shelving& s) {
  std::ostringstream out;
  for (const Shelving::Spot& spot : s.spots) out << spot.left << ',' << spot.top << ' ';
  out << s.width << 'x' << s.height;
  return out.str();
}

TEST(Shelve, SetsBoxesLeftToRightAndStartsAShelfWhereTheNextWouldNotFit) {
  const std::vector<ShelfBox> boxes = {{4, 2}, {3, 5}, {6, 1}, {2, 2}};
  const struct {
    int limit;
    std::string expected;
  } cases[] = {
      {100, "0,0 5,0 9,0 16,0 18x5"},
      {10, "0,0 5,0 0,6 7,6 9x8"},   // 6 does not fit after 4 and 3
      {3, "0,0 0,3 0,9 0,11 6x13"},  // each box alone, the wide ones past the limit
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, spotsOf(shelve(boxes, c.limit, 1, 1))) << "limit " << c.limit;
}

// The first of the best is kept, and a shelving that holds everything on one shelf ends the
// search.
TEST(BestShelving, KeepsTheFirstOfTheBestAndStopsAtOneShelf) {
  const std::vector<ShelfBox> boxes = {{2, 1}, {2, 1}, {2, 1}, {2, 1}};
  std::vector<int> tried;
  const auto squarest = [&](const Shelving& s, const Shelving& best) {
    tried.push_back(s.width);
    return std::abs(s.width - 2 * s.height) < std::abs(best.width - 2 * best.height);
  };
  const Shelving best = bestShelving(boxes, {2, 5, 6, 8, 11, 20, 30}, 1, 1, squarest);
  EXPECT_EQ("0,0 3,0 0,2 3,2 5x3", spotsOf(best));
  EXPECT_EQ((std::vector<int>{5, 5, 8, 11}), tried);
}

}  // namespace

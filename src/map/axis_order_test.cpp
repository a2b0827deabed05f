/*
 * Checks the classes of one axis through what callers can see: the root, the chain of members and
 * what the orders reach. Each test builds its own AxisClasses, so none depends on what another
 * united. Uniting comes before the checks, as both the root and the member order follow from the
 * sequence of calls.
 */
#include "map/axis_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<int32_t> membersOf(const AxisClasses& classes, int32_t room) {
  std::vector<int32_t> members;
  for (const int32_t member : classes.members(room)) members.push_back(member);
  return members;
}

}  // namespace

TEST(AxisClasses, EachRoomStartsAClassOfItsOwn) {
  const AxisClasses classes;
  EXPECT_EQ(std::vector<int32_t>{7}, membersOf(classes, 7));
  EXPECT_EQ(std::vector<int32_t>{MAX_ROOMS - 1}, membersOf(classes, MAX_ROOMS - 1));
}

TEST(AxisClasses, UnitedClassesKeepTheLargerRootAndTheirRoomsInOrder) {
  AxisClasses classes;
  classes.unite(3, 5);
  classes.unite(3, 9);
  classes.unite(1, 5);  // the larger class, 3's, takes 1
  EXPECT_EQ(3, classes.find(1));
  EXPECT_EQ(3, classes.find(9));
  EXPECT_EQ((std::vector<int32_t>{3, 5, 9, 1}), membersOf(classes, 3));
  EXPECT_EQ(std::vector<int32_t>{}, membersOf(classes, 5));  // no longer a root
}

TEST(AxisClasses, StartingAgainUndoesTheClassesAndTheOrders) {
  AxisClasses classes;
  classes.unite(2, 4);
  classes.addOrder(2, 6, 1);
  // Room 4 has no order itself; the search finds 6 through room 2, which shares its class.
  EXPECT_TRUE(classes.reaches(4, 6));
  classes.makeEveryRoomItsOwnClass();
  EXPECT_EQ(std::vector<int32_t>{2}, membersOf(classes, 2));
  EXPECT_EQ(std::vector<int32_t>{4}, membersOf(classes, 4));
  EXPECT_FALSE(classes.reaches(4, 6));
  EXPECT_FALSE(classes.reaches(2, 6));
}

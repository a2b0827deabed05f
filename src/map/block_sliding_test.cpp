#include "map/block_sliding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Placed {
  int32_t room;
  int x, y;
};

class BlockSlidingTest : public testing::Test {
 protected:
  void SetUp() override { resetRooms(rooms); }

  void link(int32_t a, Direction d, int32_t b) {
    rooms[a].*directionInfo(d).exit = b;
    rooms[b].*oppositeOf(directionInfo(d)).exit = a;
  }
  // Sets the rooms where `placed` says, on level 0, and gives them as a part.
  std::vector<int32_t> place(const std::vector<Placed>& placed) {
    std::vector<int32_t> part;
    for (const Placed& p : placed) {
      coord[AXIS_X][p.room] = p.x;
      coord[AXIS_Y][p.room] = p.y;
      coord[AXIS_LEVEL][p.room] = 0;
      part.push_back(p.room);
    }
    return part;
  }
  std::string cellOf(int32_t room) const {
    return std::to_string(coord[AXIS_X][room]) + "," + std::to_string(coord[AXIS_Y][room]);
  }

  RoomTable rooms;
  int coord[AXES][MAX_ROOMS] = {};
};

// A street of four, 0 to 3 west to east, and south of room 0 a room 4 whose link east runs
// under the street to room 5, three columns on.
std::vector<Placed> streetWithALongLinkUnderIt() {
  return {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 0, 0}, {5, 3, 0}};
}

// One or the other end moves, so that the link is one cell long.
TEST_F(BlockSlidingTest, ALongLinkUnderAStreetGetsShort) {
  for (int32_t r = 0; r < 3; ++r) link(r, Direction::East, r + 1);
  link(0, Direction::South, 4);
  link(4, Direction::East, 5);
  const std::vector<int32_t> part = place(streetWithALongLinkUnderIt());
  BlockSlider slider(rooms);
  const SlideScore before = slider.score(part, coord);
  EXPECT_EQ(1, before.untidy);
  const SlideScore after = slider.slide(part, coord);
  EXPECT_EQ(before.straight, after.straight);
  EXPECT_EQ(0, after.untidy);
  EXPECT_EQ(1, coord[AXIS_X][5] - coord[AXIS_X][4]);
  EXPECT_EQ(coord[AXIS_Y][4], coord[AXIS_Y][5]);
}

// Room 5 has a second link, south two cells to room 8: the two move along together, so that it
// stays straight. A room 9 with no exits, east of the street, keeps the street where it is.
TEST_F(BlockSlidingTest, BlocksThatALinkAcrossTheMoveTiesMoveTogether) {
  for (int32_t r = 0; r < 3; ++r) link(r, Direction::East, r + 1);
  link(0, Direction::South, 4);
  link(4, Direction::East, 5);
  link(5, Direction::South, 8);
  std::vector<Placed> placed = streetWithALongLinkUnderIt();
  placed.push_back({8, 3, -2});
  placed.push_back({9, 4, 1});
  const std::vector<int32_t> part = place(placed);
  BlockSlider slider(rooms);
  const SlideScore before = slider.score(part, coord);
  const SlideScore after = slider.slide(part, coord);
  EXPECT_EQ(before.straight, after.straight);
  EXPECT_EQ(0, after.untidy);
  EXPECT_EQ(1, coord[AXIS_X][5] - coord[AXIS_X][4]);
  EXPECT_EQ(coord[AXIS_X][5], coord[AXIS_X][8]);
}

// Room 6 leads west into room 3 from where the layout left it, out of line; the cell east of
// room 3 is free, so it goes there, and two rooms tied by a link move as one.
TEST_F(BlockSlidingTest, ABlockOutOfLineMovesToWhereItsExitStandsStraight) {
  for (int32_t r = 0; r < 3; ++r) link(r, Direction::East, r + 1);
  link(6, Direction::West, 3);
  link(6, Direction::North, 7);
  std::vector<Placed> placed = {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {6, 1, 3}, {7, 1, 4}};
  const std::vector<int32_t> part = place(placed);
  BlockSlider slider(rooms);
  const SlideScore before = slider.score(part, coord);
  const SlideScore after = slider.slide(part, coord);
  EXPECT_EQ(before.straight + 2, after.straight);
  EXPECT_EQ(1, coord[AXIS_X][6] - coord[AXIS_X][3]);
  EXPECT_EQ(coord[AXIS_Y][3], coord[AXIS_Y][6]);
  EXPECT_EQ(cellOf(6),
            std::to_string(coord[AXIS_X][7]) + "," + std::to_string(coord[AXIS_Y][7] - 1));
  std::set<std::string> cells;
  for (const int32_t r : part) EXPECT_TRUE(cells.insert(cellOf(r)).second) << "room " << r;
}

}  // namespace

#include "map/reach.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "zone/directions.h"

namespace {

// The parts as "rooms / unentered; ...".
std::string partsOf(const std::vector<UnreachedPart>& parts) {
  std::ostringstream out;
  for (const UnreachedPart& part : parts) {
    for (const int32_t r : part.rooms) out << r << ' ';
    out << '/';
    for (const int32_t r : part.unentered) out << ' ' << r;
    out << ';';
  }
  return out.str();
}

// Zones of a few rooms, their exits given as "room direction target": what room 0 reaches, and
// the parts it does not.
TEST(Reach, FindsWhatRoom0ReachesAndThePartsItDoesNot) {
  struct Exit {
    int32_t room;
    Direction direction;
    int32_t target;
  };
  constexpr Direction N = Direction::North, E = Direction::East, S = Direction::South,
                      U = Direction::Up;
  const struct {
    std::string name;
    int rooms;
    std::vector<Exit> exits;
    std::string reached, parts;
  } cases[] = {
      {"a road", 3, {{0, E, 1}, {1, E, 2}}, "0 1 2 ", ""},
      {"one way in, no way out", 3, {{0, E, 1}, {2, N, 1}}, "0 1 ", "2 / 2;"},
      // Rooms 2 and 4 lead into reached room 1, each alone: they are one part through it.
      {"two parts leading into one reached room",
       5,
       {{0, E, 1}, {2, N, 1}, {4, S, 1}, {3, U, 3}},
       "0 1 ",
       "2 4 / 2 4;3 / 3;"},
      {"a ring that nothing enters",
       4,
       {{0, E, 0}, {1, E, 2}, {2, E, 3}, {3, E, 1}},
       "0 ",
       "1 2 3 /;"},
      {"exits into free slots and out of the table",
       2,
       {{0, E, 5}, {0, N, 250}, {1, N, 0}},
       "0 ",
       "1 / 1;"},
  };
  for (const auto& c : cases) {
    RoomTable rooms;
    resetRooms(rooms);
    bool defined[MAX_ROOMS] = {};
    for (int32_t r = 0; r < c.rooms; ++r) defined[r] = true;
    for (const Exit& e : c.exits) rooms[e.room].*directionInfo(e.direction).exit = e.target;
    const ExitGraph graph(rooms, defined);
    bool reached[MAX_ROOMS] = {};
    markReachedFromRoom0(graph, reached);
    std::string reachedRooms;
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (reached[r]) reachedRooms += std::to_string(r) + " ";
    EXPECT_EQ(c.reached, reachedRooms) << c.name;
    EXPECT_EQ(c.parts, partsOf(unreachedParts(graph, reached))) << c.name;
  }
}

// A walk counts steps from where it starts, and going on both ways meets the rooms that only
// lead into the ones met.
TEST(Walk, CountsStepsAndGoesBackwardsOnlyWhenAsked) {
  RoomTable rooms;
  resetRooms(rooms);
  bool defined[MAX_ROOMS] = {};
  for (int32_t r = 0; r < 4; ++r) defined[r] = true;
  rooms[0].east = 1;
  rooms[1].east = 2;
  rooms[3].west = 0;  // leads into room 0 only
  const ExitGraph graph(rooms, defined);
  Walk walk;
  walk.meet(0, 0);
  walk.extend(graph, false);
  EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), walk.order);
  EXPECT_EQ(2, walk.steps[2]);
  EXPECT_EQ(-1, walk.steps[3]);
  walk.extend(graph, true);
  EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}), walk.order);
  EXPECT_EQ(1, walk.steps[3]);
}

}  // namespace

#include "map/grid_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "map/map_model.h"

namespace {

// One exit of a small zone: `room` leads `direction` to `target`; `back` adds the way back.
struct Link {
  int32_t room;
  Direction direction;
  int32_t target;
  bool back = true;
};

constexpr Direction N = Direction::North, E = Direction::East, S = Direction::South,
                    W = Direction::West, U = Direction::Up, D = Direction::Down;

class GridLayoutTest : public testing::Test {
 protected:
  void SetUp() override { resetRooms(rooms); }

  void build(int roomCount, const std::vector<Link>& links) {
    for (int32_t r = 0; r < roomCount; ++r) defined_[r] = true;
    for (const Link& link : links) {
      const DirectionInfo& d = directionInfo(link.direction);
      rooms[link.room].*d.exit = link.target;
      if (link.back) rooms[link.target].*oppositeOf(d).exit = link.room;
    }
  }

  // Every defined room placed, in a cell of its own, inside the grid's bounds.
  void expectSound(const GridLayout& layout, const std::string& name) const {
    std::set<std::tuple<int, int, int>> cells;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      EXPECT_EQ(defined_[r], layout.placed[r]) << name << ": room " << r;
      if (!layout.placed[r]) continue;
      const GridCell& c = layout.cell[r];
      EXPECT_TRUE(cells.insert({c.x, c.y, c.level}).second)
          << name << ": room " << r << " shares its cell";
      EXPECT_TRUE(c.x >= 0 && c.x < layout.width && c.y >= 0 && c.y < layout.height)
          << name << ": room " << r << " outside the grid";
      EXPECT_TRUE(c.level >= layout.lowestLevel && c.level <= layout.highestLevel) << name;
    }
  }

  RoomTable rooms;  // the zone's exits
  bool defined_[MAX_ROOMS] = {};
};

// Rooms 0 to 8 in three streets of three, room 0 at the south-west corner.
std::vector<Link> streetGrid3x3() {
  return {{0, E, 1}, {1, E, 2}, {3, E, 4}, {4, E, 5}, {6, E, 7}, {7, E, 8},
          {0, N, 3}, {3, N, 6}, {1, N, 4}, {4, N, 7}, {2, N, 5}, {5, N, 8}};
}

std::string contradictionsOf(const GridLayout& layout) {
  std::ostringstream out;
  for (const MapContradiction& c : layout.contradictions)
    out << c.room << " " << directionInfo(c.direction).word << " " << c.target << ";";
  return out.str();
}

// Small zones, each with the exits that cannot stand straight.
TEST_F(GridLayoutTest, SmallZonesAreSoundAndStraightWhereTheyCanBe) {
  const struct {
    std::string name;
    int rooms;
    std::vector<Link> links;
    std::string contradictions;
  } cases[] = {
      {"street grid 3x3", 9, streetGrid3x3(), ""},
      {"ring of four", 4, {{0, E, 1}, {1, S, 2}, {2, W, 3}, {3, N, 0}}, ""},
      // Two rooms along the top, one along the bottom: the bottom link grows to two cells.
      {"ring with sides of unequal length",
       5,
       {{0, E, 1}, {1, E, 2}, {2, S, 3}, {3, W, 4}, {4, N, 0}},
       ""},
      {"tower on a street", 6, {{0, E, 1}, {1, U, 2}, {2, U, 3}, {3, U, 4}, {4, U, 5}}, ""},
      {"cellar under a hall", 3, {{0, D, 1}, {1, W, 2}}, ""},
      // East three times comes back to the start: the pair farthest from room 0 gives way.
      {"maze that loops east", 3, {{0, E, 1}, {1, E, 2}, {2, E, 0}}, "1 east 2;2 west 1;"},
      {"wrong room, one way", 4, {{0, E, 1}, {1, N, 2}, {2, W, 3}, {3, N, 1, false}}, "3 north 1;"},
      {"two unjoined parts", 4, {{0, E, 1}, {2, N, 3}}, ""},
      {"self-exit", 2, {{0, E, 1}, {1, N, 1, false}}, "1 north 1;"},
      // Room 4 belongs south of 3, where room 1 already is: the grid spreads.
      {"collision that needs spreading", 5, {{0, E, 1}, {0, N, 2}, {2, E, 3}, {3, S, 4}}, ""},
      // A second room west of the row's end: a room stands between one of them and the end.
      {"two rooms west of one",
       5,
       {{0, E, 1}, {1, E, 2}, {2, E, 3}, {4, E, 3, false}},
       "4 east 3;"},
      // A room that only a one-way exit joins, beside a row: it keeps clear of the row.
      {"side room off a long row", 5, {{0, E, 1}, {1, E, 2}, {2, E, 3}, {4, N, 2, false}}, ""},
      {"east and south to one room", 2, {{0, E, 1}, {0, S, 1}}, "0 south 1;1 north 0;"},
  };
  for (const auto& c : cases) {
    SetUp();
    std::fill(std::begin(defined_), std::end(defined_), false);
    build(c.rooms, c.links);
    const GridLayout layout = layOutGrid(rooms, defined_);
    expectSound(layout, c.name);
    EXPECT_EQ(c.contradictions, contradictionsOf(layout)) << c.name;
    // Every exit between placed rooms is either straight or a contradiction; small zones are
    // never folded.
    int exits = 0, straight = 0;
    for (int32_t r = 0; r < c.rooms; ++r) {
      for (const DirectionInfo& d : DIRECTIONS) {
        if (rooms[r].*d.exit == NO_EXIT) continue;
        ++exits;
        straight += layout.straight[r][static_cast<int>(d.direction)];
        EXPECT_FALSE(layout.continued[r][static_cast<int>(d.direction)]) << c.name;
      }
    }
    EXPECT_EQ(exits, straight + static_cast<int>(layout.contradictions.size())) << c.name;
  }
}

TEST_F(GridLayoutTest, StreetGridKeepsItsShape) {
  build(9, streetGrid3x3());
  const GridLayout layout = layOutGrid(rooms, defined_);
  EXPECT_EQ(3, layout.width);
  EXPECT_EQ(3, layout.height);
  for (int32_t r = 0; r < 9; ++r) {
    EXPECT_EQ(r % 3, layout.cell[r].x) << r;
    EXPECT_EQ(r / 3, layout.cell[r].y) << r;
    EXPECT_EQ(0, layout.cell[r].level) << r;
  }
}

TEST_F(GridLayoutTest, TowerFloorsStandAboveEachOther) {
  build(5, {{0, E, 1}, {1, U, 2}, {2, U, 3}, {3, D, 4, false}});
  const GridLayout layout = layOutGrid(rooms, defined_);
  for (const int32_t floor : {2, 3}) {
    EXPECT_EQ(layout.cell[1].x, layout.cell[floor].x);
    EXPECT_EQ(layout.cell[1].y, layout.cell[floor].y);
  }
  EXPECT_EQ(0, layout.cell[1].level);
  EXPECT_EQ(1, layout.cell[2].level);
  // Room 4 is below room 3, where room 2 is: the tower gets one more level between them.
  EXPECT_EQ(2, layout.cell[4].level);
  EXPECT_EQ(3, layout.cell[3].level);
  EXPECT_TRUE(layout.straight[3][static_cast<int>(D)]);
  EXPECT_TRUE(layout.straight[2][static_cast<int>(U)]);
  EXPECT_EQ(3, layout.highestLevel);
}

TEST_F(GridLayoutTest, ContradictionSaysWhereTheTargetStands) {
  build(4, {{0, E, 1}, {1, N, 2}, {2, W, 3}, {3, N, 1, false}});
  const GridLayout layout = layOutGrid(rooms, defined_);
  ASSERT_EQ(1u, layout.contradictions.size());
  const MapContradiction& c = layout.contradictions[0];
  // Room 1 stands 1 east and 1 south of room 3.
  EXPECT_EQ(1, c.targetCell.x - c.roomCell.x);
  EXPECT_EQ(-1, c.targetCell.y - c.roomCell.y);
  EXPECT_EQ(c.roomCell.level, c.targetCell.level);
}

TEST_F(GridLayoutTest, ManyUnjoinedPartsArePackedIntoAFairShape) {
  // Forty pairs and nothing between them.
  std::vector<Link> links;
  for (int32_t r = 0; r < 80; r += 2) links.push_back({r, E, r + 1});
  build(80, links);
  const GridLayout layout = layOutGrid(rooms, defined_);
  expectSound(layout, "pairs");
  const double shape = static_cast<double>(layout.width * CELL_WIDTH_PER_HEIGHT) / layout.height;
  EXPECT_GT(shape, 1.0 / 4);
  EXPECT_LT(shape, 4.0);
  EXPECT_TRUE(layout.contradictions.empty());
}

// A road of 60 rooms is folded into bands, row under row: each exit stays straight or is
// An L of a street eight rooms long and a lane five rooms north of its west end leaves its
// north-east empty: a pair of rooms no exit joins to it stands there, a cell clear of both,
// rather than in a shelf of its own that made the picture half again as large.
TEST_F(GridLayoutTest, ASmallPartStandsInTheEmptyCornerOfALargeOne) {
  std::vector<Link> links;
  for (int32_t r = 0; r < 7; ++r) links.push_back({r, E, r + 1});
  links.push_back({0, N, 8});
  for (int32_t r = 8; r < 12; ++r) links.push_back({r, N, r + 1});
  links.push_back({13, E, 14});
  build(15, links);
  const GridLayout layout = layOutGrid(rooms, defined_);
  expectSound(layout, "an L and a pair");
  EXPECT_EQ(8, layout.width);
  EXPECT_EQ(6, layout.height);
  for (const int32_t lone : {13, 14}) {
    for (int32_t r = 0; r <= 12; ++r) {
      const GridCell &a = layout.cell[lone], &b = layout.cell[r];
      EXPECT_GE(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 2) << lone << " by " << r;
    }
  }
}

// continued across a fold, and none is a contradiction.
TEST_F(GridLayoutTest, LongRoadIsFoldedIntoBands) {
  std::vector<Link> links;
  for (int32_t r = 0; r + 1 < 60; ++r) links.push_back({r, E, r + 1});
  build(60, links);
  const GridLayout layout = layOutGrid(rooms, defined_);
  expectSound(layout, "road");
  EXPECT_TRUE(layout.contradictions.empty()) << contradictionsOf(layout);
  const double shape = static_cast<double>(layout.width * CELL_WIDTH_PER_HEIGHT) / layout.height;
  EXPECT_GT(shape, 1.0 / 4);
  EXPECT_LT(shape, 4.0);
  int continued = 0;
  for (int32_t r = 0; r + 1 < 60; ++r) {
    const bool east = layout.straight[r][static_cast<int>(E)];
    const bool cut = layout.continued[r][static_cast<int>(E)];
    EXPECT_NE(east, cut) << "room " << r;
    EXPECT_EQ(cut, layout.continued[r + 1][static_cast<int>(W)]) << "room " << r;
    continued += cut;
  }
  // Bands of one row, a row apart: one cut between each band and the next.
  EXPECT_EQ((layout.height + 1) / 2 - 1, continued);
}

// A road of 24 rooms, with rooms off it, fits a few screens: it stays one road.
TEST_F(GridLayoutTest, ARoadThatFitsAFewScreensIsNotFolded) {
  std::vector<Link> links;
  for (int32_t r = 0; r + 1 < 24; ++r) links.push_back({r, E, r + 1});
  links.push_back({5, N, 24});
  links.push_back({11, S, 25});
  links.push_back({17, N, 26});
  links.push_back({23, E, 27});
  links.push_back({0, W, 28});
  build(29, links);
  const GridLayout layout = layOutGrid(rooms, defined_);
  expectSound(layout, "road");
  for (int32_t r = 0; r < 29; ++r) {
    for (const DirectionInfo& d : DIRECTIONS) {
      if (rooms[r].*d.exit != NO_EXIT) {
        EXPECT_TRUE(layout.straight[r][static_cast<int>(d.direction)]) << r << " " << d.word;
      }
    }
  }
}

// Two shops on either side of a gap in a street, each where the street would go on: drawn
// straight, each link would run across the streets beside it. They stand beside their streets
// instead, their links out of line, and nothing crosses.
TEST_F(GridLayoutTest, ShopsInTheStreetsWayStandBesideItRatherThanAcrossIt) {
  std::vector<Link> links;
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      const int32_t r = y * 4 + x;
      if (x < 3 && !(y == 1 && x == 1)) links.push_back({r, E, r + 1});
      if (y < 2) links.push_back({r, N, r + 4});
    }
  }
  links.push_back({6, W, 12});
  links.push_back({5, E, 13});
  build(14, links);
  const GridLayout layout = layOutGrid(rooms, defined_);
  expectSound(layout, "shops");
  EXPECT_EQ("5 east 13;6 west 12;12 east 6;13 west 5;", contradictionsOf(layout));
  const bool reached[MAX_ROOMS] = {}, cut[MAX_ROOMS] = {};
  const MapModel map = buildMapModel(rooms, layout, {reached, cut});
  EXPECT_TRUE(map.crossings.empty());
  // Every street link straight and one cell long.
  for (int32_t r = 0; r < 12; ++r) {
    for (const DirectionInfo& d : DIRECTIONS) {
      const int32_t t = rooms[r].*d.exit;
      if (!isValidRoom(t) || t >= 12) continue;
      EXPECT_EQ(ExitKind::Straight, map.exit(r, d).kind) << r << " " << d.word;
      EXPECT_EQ(1, std::abs(map.column(t) - map.column(r)) + std::abs(map.row(t) - map.row(r)))
          << r << " " << d.word;
    }
  }
}

// Random zones, the rooms of a jittered grid with wrong and missing exits: the layout stays
// sound whatever the exits say.
TEST_F(GridLayoutTest, RandomZonesAreSound) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 40; ++round) {
    SetUp();
    std::fill(std::begin(defined_), std::end(defined_), false);
    const int count = 20 + static_cast<int>(random() % 180);
    for (int32_t r = 0; r < count; ++r) defined_[r] = true;
    for (int32_t r = 0; r < count; ++r) {
      for (const DirectionInfo& d : DIRECTIONS) {
        if (random() % 3 != 0) continue;
        // Mostly the grid neighbour, sometimes anywhere.
        const int32_t target = random() % 5 == 0
                                   ? static_cast<int32_t>(random() % static_cast<unsigned>(count))
                                   : r + d.dx + 14 * d.dy + 3 * d.dlevel;
        if (target >= 0 && target < count) rooms[r].*d.exit = target;
      }
    }
    const GridLayout layout = layOutGrid(rooms, defined_);
    expectSound(layout, "random zone " + std::to_string(round));
  }
}

}  // namespace

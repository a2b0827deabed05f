#include "map/map_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/grid_layout.h"
#include "map/map_reading_test.h"
#include "map/reach.h"
#include "test_support.h"
#include "zone/zone.h"

namespace {

MapFigures figuresOfZone(const Zone& zone) {
  bool defined[MAX_ROOMS] = {}, reached[MAX_ROOMS] = {}, cut[MAX_ROOMS] = {};
  for (int32_t r = 0; r < MAX_ROOMS; ++r) defined[r] = zone.rooms[r].name != FREE_ROOM_NAME;
  markReachedFromRoom0(ExitGraph(zone.rooms, defined), reached);
  const GridLayout layout = layOutGrid(zone.rooms, defined);
  return figuresOf(buildMapModel(zone.rooms, layout, {reached, cut}));
}

// A ring of eight around an empty middle with a link across it each way: twenty exits on the
// level, all straight; ten links, the two across two cells long and crossing once. A self-exit
// and a broken exit are no exits between two rooms.
TEST(MapFigures, CountsExitsLinksLengthsAndCrossings) {
  std::string text;
  for (int r = 0; r < 8; ++r) text += std::to_string(r) + "Name\tRoom\n";
  const char* exits[][2] = {{"0East", "1"},  {"1West", "0"},   {"1East", "2"},  {"2West", "1"},
                            {"2North", "3"}, {"3South", "2"},  {"3North", "4"}, {"4South", "3"},
                            {"4West", "5"},  {"5East", "4"},   {"5West", "6"},  {"6East", "5"},
                            {"6South", "7"}, {"7North", "6"},  {"7South", "0"}, {"0North", "7"},
                            {"1North", "5"}, {"5South", "1"},  {"7East", "3"},  {"3West", "7"},
                            {"4North", "4"}, {"6North", "250"}};
  for (const auto& exit : exits) text += std::string(exit[0]) + "\t" + exit[1] + "\n";
  const MapFigures f = figuresOfZone(zoneOfBytes(text));
  EXPECT_EQ(20, f.levelExits);
  EXPECT_EQ(20, f.straightExits);
  EXPECT_EQ(10, f.links);
  EXPECT_EQ(2, f.longLinks);
  EXPECT_EQ(1, f.crossings);
  EXPECT_DOUBLE_EQ(20.0, f.longShare());
  EXPECT_DOUBLE_EQ(10.0, f.crossingsPer100Links());
}

// The zones built like real ones (a city grid, a forest maze, a deep dungeon, a tower, a road,
// a converted zone), all together: nearly every exit straight, few links stretched (the
// city's streets past the shops in their way, and two links of the forest's loops whose sides
// differ), and no crossing.
TEST(MapFigures, ZonesBuiltLikeRealOnesReadWell) {
  MapFigures all;
  for (const char* name : {"city", "forest", "dungeon", "tower", "road", "converted"}) {
    const std::string text = readFile(std::string(MAP_ZONES_DIR) + "/" + name + ".txt");
    ASSERT_FALSE(text.empty()) << name;
    all += figuresOfZone(zoneOfBytes(text));
  }
  EXPECT_GE(all.straightShare(), 98.4);
  EXPECT_LE(all.longShare(), 4.4);
  EXPECT_EQ(0, all.crossings);
  // Read at a glance: no stub's number beside another number, every stub to another level says
  // which, the stairs at the same spot on their two floors, no link longer than a screen and
  // hardly any longer than three cells.
  EXPECT_EQ(0, all.crowdedNumbers);
  EXPECT_GT(all.stubNumbers, 0);
  EXPECT_DOUBLE_EQ(100.0, all.levelSaidShare());
  EXPECT_GE(all.stairPairs, 40);
  EXPECT_GE(all.stairsTogetherShare(), 90.0);
  EXPECT_EQ(0, all.screenLinks);
  EXPECT_LE(all.veryLongShare(), 1.0);
}

// A screen showed a median of 24 rooms of these zones and of four more (a keep, caves, a
// village, a marsh), a quarter of what its grid would hold; a sprawling keep six. Denser, and
// still as readable: the same figures hold on all ten. A forest whose small parts stood in
// shelves under its large one showed 35, a converted zone with its room of notes under every
// level 39.
TEST(MapFigures, ZonesBuiltLikeRealOnesFillTheScreen) {
  MapFigures all;
  std::vector<double> perScreen;
  for (const char* name : {"city", "forest", "dungeon", "tower", "road", "converted", "keep",
                           "caves", "village", "marsh"}) {
    const std::string text = readFile(std::string(MAP_ZONES_DIR) + "/" + name + ".txt");
    ASSERT_FALSE(text.empty()) << name;
    const MapFigures f = figuresOfZone(zoneOfBytes(text));
    ASSERT_GE(f.rooms, 20) << name;
    EXPECT_GE(f.roomsPerScreen(), 22.0) << name;
    perScreen.push_back(f.roomsPerScreen());
    all += f;
  }
  std::sort(perScreen.begin(), perScreen.end());
  const std::size_t n = perScreen.size();
  EXPECT_GE((perScreen[(n - 1) / 2] + perScreen[n / 2]) / 2, 40.0);
  EXPECT_GE(all.roomsPerScreen(), 39.0);
  EXPECT_GE(all.straightShare(), 98.4);
  EXPECT_LE(all.longShare(), 4.4);
  EXPECT_EQ(0, all.crossings);
  EXPECT_EQ(0, all.crowdedNumbers);
  EXPECT_DOUBLE_EQ(100.0, all.levelSaidShare());
  EXPECT_GE(all.stairsTogetherShare(), 90.0);
  EXPECT_EQ(0, all.screenLinks);
  EXPECT_LE(all.veryLongShare(), 1.0);
}

// Mazes built like real ones, 70 to 80 stubs in a zone of 30 rooms: no stub's number stands
// within 14 px of a room's number or another stub's, nor on their baseline beside them.
TEST(MapFigures, MazesKeepEveryStubNumberApart) {
  MapFigures all;
  for (const unsigned seed : {11u, 5u, 23u, 42u}) {
    const MapFigures f = figuresOfZone(zoneOfBytes(mazeText(30, 6, 2, seed)));
    EXPECT_GE(f.stubNumbers, 40) << seed;
    all += f;
  }
  EXPECT_EQ(0, all.crowdedNumbers);
}

}  // namespace

// The SVG map's paper read back as a builder sees it on a screen: how many rooms a screen of it
// shows, and how large the page's "Fit" draws the example's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/map_geometry.h"
#include "map/map_reading_test.h"

namespace {

// A screen at 100%, less a browser's bars; and the page's map pane in a window of 1280 by 800,
// as Chromium lays the page out (src/web/page.css): half the width, three quarters of what the
// header and the map's bar leave.
constexpr double SCREEN_W = 1920, SCREEN_H = 950;
constexpr double PANE_W = 639, PANE_H = 541;

struct Paper {
  double width, height;
  int rooms;
};

Paper paperOf(const std::string& zone) {
  Paper paper{0, 0, 0};
  for (const SvgElement& e : readSvg(svgOf(zone))) {
    if (e.name == "svg") paper = {e.number("width"), e.number("height"), 0};
    if (e.name == "g" && e.hasClass("room")) ++paper.rooms;
  }
  return paper;
}

// A screen showed a median of 23 rooms of a zone of 20 rooms or more: gaps wider than the links
// need, panels of a row as tall as the tallest and holding its rows, wide margins. Counted on
// the whole picture, its header and legend too: all the rooms of a picture that fits a screen,
// else as many as a screen's worth of it holds. Then 37, parts still set in shelves of their
// own however much empty paper the largest left in its corners, and a lone room under every
// level.
TEST(MapDensity, AScreenShowsManyRoomsOfAZoneBuiltLikeARealOne) {
  std::vector<double> perScreen;
  for (const char* name : {"caves", "city", "converted", "dungeon", "forest", "keep", "marsh",
                           "road", "tower", "village"}) {
    const std::string text = readFile(std::string(MAP_ZONES_DIR) + "/" + name + ".txt");
    ASSERT_FALSE(text.empty()) << name;
    const Paper paper = paperOf(text);
    ASSERT_GE(paper.rooms, 20) << name;
    const double screens = paper.width * paper.height / (SCREEN_W * SCREEN_H);
    perScreen.push_back(screens <= 1 ? paper.rooms : paper.rooms / screens);
  }
  std::sort(perScreen.begin(), perScreen.end());
  const std::size_t n = perScreen.size();
  const double median = (perScreen[(n - 1) / 2] + perScreen[n / 2]) / 2;
  EXPECT_GE(median, 40.0);
  // Even the sparsest, a keep whose corridors sprawl over three floors, shows a score of rooms.
  EXPECT_GE(perScreen.front(), 20.0);
}

// At the page's "Fit", the example's names stood 7 px high in a window of 1280 by 800: the map
// was 1060 by 854 px. It fits the pane at three quarters of its size or more, names 9 px high.
TEST(MapDensity, TheExampleFitsThePageWithNamesNinePixelsHigh) {
  const Paper paper = paperOf(readFile(std::string(MAP_ZONES_DIR) + "/../../examples/zone.txt"));
  ASSERT_GT(paper.width, 0);
  const double fit = std::min(PANE_W / paper.width, PANE_H / paper.height);
  EXPECT_GE(NAME_SIZE * fit, 9.0) << paper.width << " by " << paper.height;
}

}  // namespace

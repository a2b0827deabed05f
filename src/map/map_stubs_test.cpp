// The stubs of exits drawn as a number read back as a builder reads them: numbers that stand
// clear of every other number, the level a stub leads to, one-way and two-way apart, and every
// stub a link to its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "map/map_reading_test.h"

namespace {

// A stub's number stood about 9 px left of its room's own number, on the same baseline: a stub
// to room 1 beside room 2 read as room 12. No stub's number stands within 14 px of a room's
// number or another stub's, nor on the same baseline within 30 px of one.
TEST(MapStubs, StubNumbersStandClearOfEveryOtherNumber) {
  const struct {
    std::string name, zone;
  } cases[] = {
      {"a row whose west exits all lead elsewhere", zoneText(5, "0e1 1e2 2e3 3e4 1w3 2w4 3w0 4w1")},
      {"a mistyped exit in a grid", zoneText(10, MISTYPED_GRID)},
      {"a maze of 30 rooms", mazeText(30, 6, 2, 11)},
      {"a maze of 60 rooms", mazeText(60, 8, 3, 5)},
      {"a forest maze built like a real one", readFile(std::string(MAP_ZONES_DIR) + "/forest.txt")},
  };
  std::size_t checked = 0;
  for (const auto& c : cases) {
    const std::vector<SvgElement> elements = readSvg(svgOf(c.zone));
    std::vector<DrawnNumber> stubs, all;
    for (const SvgElement& e : elements) {
      if (e.name != "text" || e.group("level") == nullptr) continue;
      const bool stub = e.attribute("class").rfind("stub-num", 0) == 0;
      if (!stub && !e.hasClass("num")) continue;
      all.push_back(drawnNumber(e));
      if (stub) stubs.push_back(all.back());
    }
    EXPECT_GE(stubs.size(), 1u) << c.name;
    checked += stubs.size();
    for (const DrawnNumber& stub : stubs) {
      for (const DrawnNumber& other : all) {
        if (other.element == stub.element) continue;
        const std::string what = c.name + ": " + stub.text + " at " + stub.element->attribute("x") +
                                 "," + stub.element->attribute("y") + " and " + other.text +
                                 " at " + other.element->attribute("x") + "," +
                                 other.element->attribute("y");
        EXPECT_GE(distanceBetween(stub, other), 14) << what;
        const bool oneBaseline = std::abs(stub.bottom - other.bottom) < 6;
        EXPECT_FALSE(oneBaseline && distanceBetween(stub, other) < 30) << what;
      }
    }
  }
  EXPECT_GE(checked, 60u);
}

// A level whose panel begins at a later column or row than the map's first had each stub's
// number that many columns and rows away from its stub, beside some other room. Each number
// stands at its own stub's outer end, the stub and its number told apart from the others by
// the title they share.
TEST(MapStubs, AStubsNumberStandsAtItsOuterEnd) {
  const struct {
    std::string name, zone;
  } cases[] = {
      {"a stub on a level that begins at the third column", zoneText(5, "0E1 1E2 2U3 3w0 3N4")},
      {"a stub on a level that begins at a later row", zoneText(5, "0S1 1S2 2U3 3e0 3W4")},
      {"a maze of 30 rooms", mazeText(30, 6, 2, 11)},
      {"a dungeon of ten levels", readFile(std::string(MAP_ZONES_DIR) + "/dungeon.txt")},
      {"a forest maze built like a real one", readFile(std::string(MAP_ZONES_DIR) + "/forest.txt")},
  };
  for (const auto& c : cases) {
    const std::vector<SvgElement> elements = readSvg(svgOf(c.zone));
    std::map<std::string, SvgPoint> ends;  // of each stub's line, by its title
    std::string title;
    for (const SvgElement& e : elements) {
      if (e.name == "title") title = e.content;
      if (e.name == "line" && e.group("level") != nullptr && e.group("room") == nullptr)
        ends[title] = {e.number("x2"), e.number("y2")};
    }
    int checked = 0;
    for (const SvgElement& e : elements) {
      if (e.name == "title") title = e.content;
      if (e.name != "text" || e.attribute("class").rfind("stub-num", 0) != 0) continue;
      if (e.group("level") == nullptr || ends.count(title) == 0) continue;
      const SvgPoint end = ends[title];
      const DrawnNumber number = drawnNumber(e);
      const DrawnNumber endPoint{end.x, end.y, end.x, end.y, "", nullptr};
      EXPECT_LE(distanceBetween(number, endPoint), 12)
          << c.name << ": " << number.text << " at " << e.attribute("x") << "," << e.attribute("y")
          << ", its stub ending at " << end.x << "," << end.y;
      ++checked;
    }
    EXPECT_GE(checked, 1) << c.name;
  }
}

// One stub in twelve led to another level and nothing said which: its number now says the
// level after a triangle pointing to it, "1 ▲1", "3 ▼-1".
TEST(MapStubs, StubsToAnotherLevelSayWhich) {
  const std::string zones[] = {
      zoneText(4, "0U1 0n1 0E2 0D3 2s3 1e3"),
      readFile(std::string(MAP_ZONES_DIR) + "/dungeon.txt"),
      mazeText(40, 6, 3, 3) + "0Up\t39\n39Down\t0\n7Up\t20\n20Down\t7\n",
  };
  int toOtherLevels = 0;
  for (const std::string& zone : zones) {
    const std::vector<SvgElement> elements = readSvg(svgOf(zone));
    const std::map<std::string, std::string> levels = levelOfRooms(elements);
    for (const SvgElement& e : elements) {
      if (e.name != "text" || e.attribute("class").rfind("stub-num", 0) != 0 ||
          e.hasClass("stub-num-broken") || e.group("level") == nullptr)
        continue;
      const std::string target = e.content.substr(0, e.content.find(' '));
      const int here = std::atoi(e.group("level")->at("data-level").c_str());
      const int there = std::atoi(levels.at(target).c_str());
      if (here == there) {
        EXPECT_EQ(target, e.content);
        continue;
      }
      ++toOtherLevels;
      const std::string mark = there > here ? "\xE2\x96\xB2" : "\xE2\x96\xBC";
      EXPECT_EQ(target + " " + mark + std::to_string(there), e.content);
    }
  }
  EXPECT_GE(toOtherLevels, 2);
}

// Every stub looked alike whichever way its exit ran: one leading one way ends in an arrowhead,
// as a one-way link does, and a two-way one does not.
TEST(MapStubs, OneWayAndTwoWayStubsLookDifferent) {
  const std::vector<SvgElement> elements =
      readSvg(svgOf(zoneText(5, "0E1 1E2 2E3 3E0 1n3 2s4 4N2")));
  int oneWay = 0, twoWay = 0;
  const SvgElement* title = nullptr;  // the stub's, first in its group
  for (const SvgElement& e : elements) {
    if (e.name == "title") title = &e;
    if (e.name != "line" || !e.hasClass("odd") || e.group("level") == nullptr) continue;
    ASSERT_NE(nullptr, title);
    const bool leadsBack = title->content.find("(one way)") == std::string::npos;
    (leadsBack ? twoWay : oneWay) += 1;
    EXPECT_EQ(leadsBack, e.attribute("marker-end").empty()) << title->content;
  }
  EXPECT_GE(oneWay, 1);
  EXPECT_GE(twoWay, 2);
}

// A stub sent the builder hunting across the map for its target: every stub and its number is
// a link to the room it leads to, which carries the id the link names. A broken exit leads to
// no room.
TEST(MapStubs, EveryStubLinksToItsTarget) {
  const std::string zones[] = {zoneText(10, MISTYPED_GRID), mazeText(30, 6, 2, 11),
                               zoneText(4, "0E1 1E2 2E3 3E0 0U1 0n1 2e250")};
  for (const std::string& zone : zones) {
    const std::vector<SvgElement> elements = readSvg(svgOf(zone));
    std::set<std::string> ids;
    for (const SvgElement& e : elements)
      if (e.name == "g" && e.hasClass("room")) {
        EXPECT_EQ("room-" + e.attribute("data-room"), e.attribute("id"));
        ids.insert(e.attribute("id"));
      }
    int links = 0;
    for (const SvgElement& e : elements) {
      if (e.group("level") == nullptr) continue;  // the legend's samples
      const bool number =
          e.name == "text" &&
          (e.hasClass("stub-num-odd") || e.hasClass("stub-num-on") || e.hasClass("up-num-odd"));
      const bool line = e.name == "line" && e.hasClass("odd");
      if (number) {
        const std::string target = e.content.substr(0, e.content.find(' '));
        EXPECT_EQ("#room-" + target, e.link()) << e.content;
      }
      if (!number && !line) continue;
      ++links;
      ASSERT_EQ('#', e.link().empty() ? ' ' : e.link()[0]) << e.content;
      EXPECT_EQ(1u, ids.count(e.link().substr(1))) << e.link();
    }
    EXPECT_GE(links, 2);
    for (const SvgElement& e : elements) {
      if (e.hasClass("stub-num-broken")) {
        EXPECT_EQ("", e.link());
      }
    }
  }
}

}  // namespace

// The SVG map read back as a builder reads it: no line through another room's box, nothing off
// its level's panel, levels the right way up, crossings bridged, text that stands out, names on
// up to three lines, Sector fills, a legend of exactly what is drawn, and the page's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "map/map_reading_test.h"

namespace {

// Exits out of line were curves from one room to the other, under the boxes between them and
// from one level's panel into another's.
TEST(MapReadability, NoExitRunsThroughAnotherRoomOrOffItsPanel) {
  const struct {
    std::string name, zone;
  } cases[] = {
      {"a mistyped exit in a grid", zoneText(10, MISTYPED_GRID)},
      {"a maze whose wrong turns lead across it",
       zoneText(9, "0E1 1E2 3E4 4E5 6E7 7E8 0N3 3N6 1N4 4N7 2N5 5N8 6e2 2w6 8s0 0n8 4e4")},
      {"up and down that disagree", zoneText(6, "0E1 1E2 0U3 3E4 4E5 2U5 5d0 1u4 4d2")},
      {"a forest maze built like a real one", readFile(std::string(MAP_ZONES_DIR) + "/forest.txt")},
  };
  for (const auto& c : cases) {
    const std::vector<SvgElement> elements = readSvg(svgOf(c.zone));
    const std::vector<Rect> boxes = roomBoxes(elements);
    std::vector<Rect> panels;
    for (const SvgElement& e : elements)
      if (e.name == "rect" && e.hasClass("panel")) panels.push_back(rectOf(e));
    ASSERT_FALSE(boxes.empty()) << c.name;
    for (const SvgElement* drawing : exitDrawings(elements)) {
      const std::vector<SvgPoint> points = pointsOf(*drawing);
      const std::string what = c.name + ": " + drawing->attribute("class") + " " +
                               drawing->attribute("d") + drawing->attribute("x1");
      for (std::size_t i = 1; i < points.size(); ++i)
        for (const Rect& box : boxes)
          EXPECT_FALSE(crossesBox(points[i - 1], points[i], box)) << what;
      // Wholly inside one panel.
      EXPECT_TRUE(std::any_of(panels.begin(), panels.end(), [&](const Rect& panel) {
        return std::all_of(points.begin(), points.end(),
                           [&](const SvgPoint& p) { return panel.holds(p); });
      })) << what;
    }
  }
}

// The panels by level, from their labels: "Level 2 ..." under each panel's rect.
std::map<int, Rect> panelsByLevel(const std::vector<SvgElement>& elements) {
  std::map<int, Rect> panels;
  Rect last{0, 0, 0, 0};
  for (const SvgElement& e : elements) {
    if (e.name == "rect" && e.hasClass("panel")) last = rectOf(e);
    if (e.name == "text" && e.hasClass("panel-label") && e.content.rfind("Level ", 0) == 0)
      panels[std::atoi(e.content.c_str() + 6)] = last;
  }
  return panels;
}

// Levels were drawn lowest first: a descent read from its bottom at the top down to its top.
TEST(MapReadability, HigherLevelsNeverStandBelowLowerOnes) {
  const struct {
    std::string name, zone;
  } cases[] = {
      {"a hall with a loft and a cellar", zoneText(4, "0U1 1U2 0D3")},
      {"a descent of seven levels", zoneText(8, "0D1 1D2 2D3 3D4 4D5 5D6 6D7")},
      {"a tower of twelve floors, each with a side room",
       zoneText(24,
                "0U1 1U2 2U3 3U4 4U5 5U6 6U7 7U8 8U9 9U10 10U11 "
                "0E12 1E13 2E14 3E15 4E16 5E17 6E18 7E19 8E20 9E21 10E22 11E23")},
  };
  for (const auto& c : cases) {
    const std::map<int, Rect> panels = panelsByLevel(readSvg(svgOf(c.zone)));
    ASSERT_GE(panels.size(), 3u) << c.name;
    for (const auto& [high, above] : panels)
      for (const auto& [low, below] : panels)
        if (high > low) {
          EXPECT_LE(above.top, below.top) << c.name << ": " << high << " and " << low;
        }
  }
}

// A ring of eight around an empty middle, with two links across it: they must cross, and one
// hops over the other.
TEST(MapReadability, CrossingLinksAreBridged) {
  const std::vector<SvgElement> elements =
      readSvg(svgOf(zoneText(8, "0E1 1E2 2N3 3N4 4W5 5W6 6S7 7S0 1N5 7E3")));
  std::vector<const SvgElement*> rows, columns;
  for (const SvgElement* drawing : exitDrawings(elements)) {
    if (!drawing->hasClass("link")) continue;
    const std::vector<SvgPoint> p = pointsOf(*drawing);
    (std::abs(p.front().y - p.back().y) < 0.5 ? rows : columns).push_back(drawing);
  }
  int crossings = 0;
  for (const SvgElement* row : rows) {
    const std::vector<SvgPoint> r = pointsOf(*row);
    for (const SvgElement* column : columns) {
      const std::vector<SvgPoint> c = pointsOf(*column);
      const double x = c.front().x, y = r.front().y;
      if (x <= std::min(r.front().x, r.back().x) || x >= std::max(r.front().x, r.back().x) ||
          y <= std::min(c.front().y, c.back().y) || y >= std::max(c.front().y, c.back().y))
        continue;
      ++crossings;
      EXPECT_TRUE(hasArcOver(*row, x)) << row->attribute("d") << row->attribute("x1");
    }
  }
  EXPECT_EQ(1, crossings);
}

// Every text stands out from what it is drawn on by 4.5:1 or more: room texts from every box
// fill, Sector fills included; the panels' texts from the panel; the rest from the white.
TEST(MapReadability, EveryTextHasContrastOfFourAndAHalfOrMore) {
  const std::string zones[] = {
      zoneText(12,
               "0E1 1E2 2E250 0N3 3n3 3U4 4d3 1U5 6E7 7=Forest 8=Water 0=Inside 9=City "
               "10=Lava 11=Desert 3=Hills 4=Mountain 5=Air 2=Underground 6=Field"),
      // Room 0 with no exits, as converted zones have: every other room unreached.
      zoneText(6, "1E2 2E3 3N4 4N5 1=Swamp 2=Cave 3=swamp 4=Moor 5=Heath"),
  };
  for (const std::string& zone : zones) {
    const std::string svg = svgOf(zone);
    const std::map<std::string, std::string> fills = classFills(svg);
    std::vector<std::string> boxFills;
    for (const auto& [cls, fill] : fills)
      if (cls == "box" || cls == ".room rect" ||
          (cls.size() > 1 && cls[0] == 's' && std::isdigit(static_cast<unsigned char>(cls[1]))))
        boxFills.push_back(fill);
    ASSERT_FALSE(boxFills.empty());
    ASSERT_EQ(1u, fills.count("panel"));
    std::set<std::string> checked;
    for (const SvgElement& e : readSvg(svg)) {
      if (e.name != "text") continue;
      const std::string cls = e.attribute("class");
      ASSERT_EQ(1u, fills.count(cls)) << "no fill for ." << cls;
      const std::string& colour = fills.at(cls);
      std::vector<std::string> under = {"#ffffff"};
      if (e.group("room") != nullptr) {
        under = boxFills;
      } else if (e.group("level") != nullptr) {
        under = {fills.at("panel")};
      }
      for (const std::string& background : under)
        EXPECT_GE(contrast(colour, background), 4.5)
            << "." << cls << " " << colour << " on " << background;
      checked.insert(cls);
    }
    EXPECT_GE(checked.size(), 6u);
  }
}

// Names wrap on up to three lines before they are cut, and the title holds the whole name.
TEST(MapReadability, NamesWrapOnUpToThreeLines) {
  const std::string name3 = "The Cartographers Guild Hall and its Map Room";
  const std::string long4 =
      "The Great Cathedral of the Seven Winds and Storms above the Harbour of Greywater";
  const std::string zone = "0Name\t" + name3 + "\n0East\t1\n1Name\t" + long4 + "\n1West\t0\n";
  const std::vector<SvgElement> elements = readSvg(svgOf(zone));
  std::map<std::string, std::vector<std::string>> lines;  // by room
  std::map<std::string, std::string> titles;
  for (const SvgElement& e : elements) {
    const auto* room = e.group("room");
    if (room == nullptr) continue;
    const std::string number = room->at("data-room");
    if (e.name == "text" && e.hasClass("name")) lines[number].push_back(e.content);
    if (e.name == "title") titles[number] = e.content;
  }
  ASSERT_EQ(3u, lines["0"].size());
  std::string joined;
  for (const std::string& line : lines["0"]) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(name3, joined);
  ASSERT_EQ(3u, lines["1"].size());
  EXPECT_EQ("\xE2\x80\xA6", lines["1"][2].substr(lines["1"][2].size() - 3));
  EXPECT_NE(std::string::npos, titles["1"].find(long4));
}

// Each Sector value is a fill of its own with a legend entry; a room without one keeps the plain
// fill, which the legend names once some room has a Sector.
TEST(MapReadability, EachSectorIsAFillWithALegendEntry) {
  const std::string svg = svgOf(zoneText(5, "0E1 1E2 2E3 3E4 0=Forest 1=Forest 2=Water 3=Crypt"));
  const std::map<std::string, std::string> fills = classFills(svg);
  std::map<std::string, std::string> fillOfRoom;
  std::set<std::string> legend;
  for (const SvgElement& e : readSvg(svg)) {
    if (e.name == "rect" && e.hasClass("box") && e.group("room") != nullptr) {
      std::istringstream classes(e.attribute("class"));
      std::string cls, last;
      while (classes >> cls) last = cls;
      fillOfRoom[e.group("room")->at("data-room")] = fills.at(last);
    }
    if (e.name == "text" && e.hasClass("legend")) legend.insert(e.content);
  }
  EXPECT_EQ(fillOfRoom["0"], fillOfRoom["1"]);
  const std::set<std::string> distinct = {fillOfRoom["0"], fillOfRoom["2"], fillOfRoom["3"],
                                          fillOfRoom["4"]};
  EXPECT_EQ(4u, distinct.size());
  for (const char* entry : {"Sector Forest", "Sector Water", "Sector Crypt", "no Sector"})
    EXPECT_EQ(1u, legend.count(entry)) << entry;
}

// The legend names what the map draws, and nothing else.
TEST(MapReadability, TheLegendNamesExactlyWhatIsDrawn) {
  const struct {
    const char* entry;
    bool (*drawn)(const SvgElement&);
  } kinds[] = {
      {"two-way exit",
       [](const SvgElement& e) {
         return e.hasClass("link") && e.attribute("marker-end").empty() && e.group("level") &&
                !e.hasClass("cut-mark");
       }},
      {"one-way exit",
       [](const SvgElement& e) {
         return e.hasClass("link") && !e.attribute("marker-end").empty();
       }},
      {"door", [](const SvgElement& e) { return e.hasClass("door"); }},
      {"up / down, with the room's number",
       [](const SvgElement& e) { return e.hasClass("stair") && !e.hasClass("hollow"); }},
      {"one-way up / down",
       [](const SvgElement& e) { return e.hasClass("stair") && e.hasClass("hollow"); }},
      {"links crossing, one over the other",
       [](const SvgElement& e) {
         return e.hasClass("link") && e.attribute("d").find('A') != std::string::npos;
       }},
      {"exit out of line, with its room's number",
       [](const SvgElement& e) {
         return e.name == "line" && e.hasClass("odd") && e.attribute("marker-end").empty();
       }},
      {"one-way exit out of line, with its room's number",
       [](const SvgElement& e) {
         return e.name == "line" && e.hasClass("odd") && !e.attribute("marker-end").empty();
       }},
      {"on another level: \xE2\x96\xB2 or \xE2\x96\xBC and the level",
       [](const SvgElement& e) {
         return e.name == "text" && e.content.find("\xE2\x96") != std::string::npos;
       }},
      {"up / down out of line, with its room's number",
       [](const SvgElement& e) { return e.hasClass("stair-odd"); }},
      {"exit back into the same room",
       [](const SvgElement& e) { return e.name == "path" && e.hasClass("odd"); }},
      {"broken exit, with the number it leads to",
       [](const SvgElement& e) { return e.name == "line" && e.hasClass("broken"); }},
      {"broken up / down, with its number",
       [](const SvgElement& e) { return e.hasClass("stair-broken"); }},
      {"not reached from room 0",
       [](const SvgElement& e) { return e.name == "g" && e.hasClass("unreached"); }},
  };
  const std::string zones[] = {
      zoneText(3, "0E1 1E2"),
      zoneText(10, MISTYPED_GRID),
      zoneText(12, "0E1 1e2 2N3 0U4 4u5 0d250 3E99 6E7 7S6 8n8 1D9 9E10 10U2 11E11"),
      zoneText(4, "0U1 0n1 0E2 0D3 2s3 1e3"),
      zoneText(5, "0E1 1E2 2E3 3E0 1n3 2s4 4N2"),
  };
  for (const std::string& zone : zones) {
    const std::vector<SvgElement> elements = readSvg(svgOf(zone));
    std::set<std::string> legend, drawn;
    for (const SvgElement& e : elements) {
      if (e.name == "text" && e.hasClass("legend")) legend.insert(e.content);
      if (e.group("key") != nullptr) continue;
      for (const auto& kind : kinds)
        if (kind.drawn(e)) drawn.insert(kind.entry);
    }
    for (const auto& kind : kinds)
      EXPECT_EQ(drawn.count(kind.entry), legend.count(kind.entry)) << kind.entry << " in " << zone;
  }
}

// A page that shows the map finds each room by data-room and each level's panel by data-level.
TEST(MapReadability, RoomsAndLevelsCarryTheirNumbers) {
  const std::vector<SvgElement> elements = readSvg(svgOf(zoneText(4, "0E1 1U2 2E3")));
  std::set<std::string> rooms, levels;
  for (const SvgElement& e : elements) {
    if (e.name != "g") continue;
    if (e.hasClass("room")) {
      rooms.insert(e.attribute("data-room"));
      // Inside the panel of its level.
      ASSERT_NE(nullptr, e.group("level"));
    }
    if (e.hasClass("level")) levels.insert(e.attribute("data-level"));
  }
  EXPECT_EQ((std::set<std::string>{"0", "1", "2", "3"}), rooms);
  EXPECT_EQ((std::set<std::string>{"0", "1"}), levels);
}

// When room 0 had no exits (a room of notes, as converted zones begin with), every other room
// was dashed as unreached: reach is then counted from the rooms with exits.
TEST(MapReadability, ARoomZeroWithoutExitsLeavesTheMapUndashed) {
  const struct {
    std::string zone;
    std::set<std::string> unreached;
  } cases[] = {
      {zoneText(10, "1E2 2E3 3N4 4N5 5W6 6s7 8e1"), {"9"}},
      {zoneText(4, "0E1 2E3"), {"2", "3"}},  // room 0 has an exit: reach counts from it
  };
  for (const auto& c : cases) {
    std::set<std::string> unreached;
    for (const SvgElement& e : readSvg(svgOf(c.zone)))
      if (e.name == "g" && e.hasClass("unreached") && e.group("key") == nullptr)
        unreached.insert(e.attribute("data-room"));
    EXPECT_EQ(c.unreached, unreached) << c.zone;
  }
}

// Colour codes in names were drawn as they stand ("&5Red&0 Hall"): the box shows the name
// without them, and its hover title keeps them.
TEST(MapReadability, ColourCodesAreLeftOutOfDrawnNames) {
  const struct {
    std::string name, drawn;
  } cases[] = {
      {"&5Red&0 Hall", "Red Hall"},
      {"{RFire{x Pit", "Fire Pit"},
      {"@rBlood@n Room", "Blood Room"},
      {"\\tRTab\\tn Room", "Tab Room"},
      {"\x1B[1;31mBright\x1B[0m Cell", "Bright Cell"},
      {"R&D Lab && Shop", "R&D Lab & Shop"},
      {"Bread & Butter", "Bread & Butter"},
  };
  std::string zone;
  for (std::size_t r = 0; r < std::size(cases); ++r) {
    zone += std::to_string(r) + "Name\t" + cases[r].name + "\n";
    if (r > 0) zone += std::to_string(r) + "West\t" + std::to_string(r - 1) + "\n";
  }
  std::map<std::string, std::string> drawn, titles;
  for (const SvgElement& e : readSvg(svgOf(zone))) {
    const auto* room = e.group("room");
    if (room == nullptr) continue;
    if (e.name == "text" && e.hasClass("name")) drawn[room->at("data-room")] += e.content;
    if (e.name == "title") titles[room->at("data-room")] = e.content;
  }
  for (std::size_t r = 0; r < std::size(cases); ++r) {
    const std::string n = std::to_string(r);
    EXPECT_EQ(cases[r].drawn, drawn[n]) << cases[r].name;
    // The title keeps the codes but for the control bytes that XML cannot hold.
    std::string kept;
    for (const char c : cases[r].name)
      if (c != '\x1B') kept += c;
    EXPECT_NE(std::string::npos, titles[n].find(kept)) << titles[n];
  }
}

// Names were drawn at 11 px, a size many builders found too small to read.
TEST(MapReadability, NamesAreDrawnAtTwelvePixels) {
  for (const SvgElement& e : readSvg(svgOf(zoneText(2, "0E1")))) {
    if (e.name != "style") continue;
    const std::size_t rule = e.content.find(".name{");
    ASSERT_NE(std::string::npos, rule);
    const std::string body = e.content.substr(rule, e.content.find('}', rule) - rule);
    EXPECT_NE(std::string::npos, body.find("font-size:12px")) << body;
  }
}

// Where each room's box stands on its floor plan: from its level's origin (where the map's
// first column and row would stand), or, on a map that gives none, from its panel's corner.
std::map<std::string, SvgPoint> spotsOnFloorPlans(const std::vector<SvgElement>& elements) {
  std::map<std::string, SvgPoint> spots;
  SvgPoint corner{0, 0};
  for (const SvgElement& e : elements) {
    if (e.name == "rect" && e.hasClass("panel")) corner = {e.number("x"), e.number("y")};
    if (e.name != "rect" || !e.hasClass("box") || e.group("room") == nullptr) continue;
    SvgPoint origin = corner;
    const std::string given =
        e.group("level")->count("data-origin") != 0 ? e.group("level")->at("data-origin") : "";
    if (!given.empty())
      origin = {std::atof(given.c_str()), std::atof(given.c_str() + given.find(',') + 1)};
    spots[e.group("room")->at("data-room")] = {e.number("x") - origin.x, e.number("y") - origin.y};
  }
  return spots;
}

// Each level's panel was packed on its own: a stair stood at the same spot in its two panels one
// time in five. Nine up and down pairs in ten, and all of those the layout puts one above the
// other, now do.
TEST(MapReadability, UpAndDownPairsStandAtTheSameSpotOnTheirFloors) {
  std::string shaft;
  for (int r = 0; r < 10; ++r) shaft += std::to_string(r) + "U" + std::to_string(r + 1) + " ";
  const std::string zones[] = {
      readFile(std::string(MAP_ZONES_DIR) + "/tower.txt"),
      readFile(std::string(MAP_ZONES_DIR) + "/dungeon.txt"),
      readFile(std::string(MAP_ZONES_DIR) + "/../../examples/town/zone.txt"),
      zoneText(11, shaft + "0E11 11N12 12W13 3E14 14E15 7S16"),
  };
  int pairs = 0, together = 0;
  for (const std::string& zone : zones) {
    const Zone z = zoneOfBytes(zone);
    const std::map<std::string, SvgPoint> spots = spotsOnFloorPlans(readSvg(svgOf(zone)));
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      const int32_t up = z.rooms[r].up;
      if (!isValidRoom(up) || z.rooms[up].down != r || up == r) continue;
      if (spots.count(std::to_string(r)) == 0 || spots.count(std::to_string(up)) == 0) continue;
      const SvgPoint a = spots.at(std::to_string(r)), b = spots.at(std::to_string(up));
      ++pairs;
      together += std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
    }
  }
  ASSERT_GE(pairs, 30);
  EXPECT_GE(together * 10, pairs * 9) << together << " of " << pairs;
}

// A stairway of ten floors was ten panels side by side and row under row: it is one column of
// stacked rooms, the highest on top.
TEST(MapReadability, AShaftOfOneRoomLevelsIsOneColumn) {
  std::string shaft;
  for (int r = 0; r < 9; ++r) shaft += std::to_string(r) + "U" + std::to_string(r + 1) + " ";
  std::map<int, Rect> boxes;  // by room
  for (const SvgElement& e : readSvg(svgOf(zoneText(10, shaft))))
    if (e.name == "rect" && e.hasClass("box") && e.group("room") != nullptr)
      boxes[std::atoi(e.group("room")->at("data-room").c_str())] = rectOf(e);
  ASSERT_EQ(10u, boxes.size());
  for (int r = 1; r < 10; ++r) {
    EXPECT_DOUBLE_EQ(boxes[0].left, boxes[r].left) << r;
    EXPECT_LT(boxes[r].top, boxes[r - 1].top) << r;
  }
}

// The grid that --layout prints and the SVG map agree on every exit: one that the printed cells
// put in line, on one level with no room between, is a link on the map, and any other a stub.
// (A long road folded into bands is in line no more where a fold cuts it: a stub there too.)
TEST(MapReadability, TheLayoutAndTheMapAgreeOnEveryExit) {
  std::string road;
  for (int r = 0; r < 59; ++r) road += std::to_string(r) + "E" + std::to_string(r + 1) + " ";
  const std::string zones[] = {
      readFile(std::string(MAP_ZONES_DIR) + "/forest.txt"),
      readFile(std::string(MAP_ZONES_DIR) + "/city.txt"),
      mazeText(30, 6, 2, 11),
      zoneText(60, road),
      zoneText(10, MISTYPED_GRID),
  };
  int exits = 0;
  for (const std::string& text : zones) {
    const Zone zone = zoneOfBytes(text);
    bool defined[MAX_ROOMS] = {};
    for (int32_t r = 0; r < MAX_ROOMS; ++r) defined[r] = zone.rooms[r].name != FREE_ROOM_NAME;
    const GridLayout layout = layOutGrid(zone.rooms, defined);
    std::set<std::pair<int32_t, std::string>> stubs;
    for (const SvgElement& e : readSvg(svgOf(text))) {
      if (e.name != "title" || e.content.find(" of room ") == std::string::npos) continue;
      const std::string word = e.content.substr(0, e.content.find(' '));
      stubs.insert({std::atoi(e.content.c_str() + e.content.find(" of room ") + 9), word});
    }
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout.placed[r]) continue;
      for (const DirectionInfo& d : DIRECTIONS) {
        const int32_t t = zone.rooms[r].*d.exit;
        if (isVertical(d) || !isValidRoom(t) || !layout.placed[t] || t == r) continue;
        const GridCell &from = layout.cell[r], &to = layout.cell[t];
        const int steps = (to.x - from.x) * d.dx + (to.y - from.y) * d.dy;
        bool inLine = to.level == from.level && steps > 0 && to.x == from.x + steps * d.dx &&
                      to.y == from.y + steps * d.dy;
        for (int32_t o = 0; o < MAX_ROOMS && inLine; ++o)
          for (int k = 1; k < steps && inLine; ++k)
            inLine =
                !(layout.placed[o] && layout.cell[o].level == from.level &&
                  layout.cell[o].x == from.x + k * d.dx && layout.cell[o].y == from.y + k * d.dy);
        ++exits;
        EXPECT_EQ(!inLine, stubs.count({r, std::string(d.exitKey)}) == 1)
            << r << " " << d.exitKey << " " << t;
      }
    }
  }
  EXPECT_GE(exits, 500);
}

// Lone rooms (a room of notes, rooms whose exits were never written) stood cells apart wherever
// the packing of parts put them, stretching the level they stood on: they stand in one row under
// a heading of their own, under every level when there is no room for them beside the last.
TEST(MapReadability, LoneRoomsStandInARowUnderTheirHeading) {
  const std::vector<SvgElement> elements =
      readSvg(svgOf(zoneText(12, "0E1 1E2 3E4 4E5 0N3 1N4 2N5 1U6 6E7")));
  std::map<std::string, Rect> boxes;
  double lowestPanel = 0, headingTop = -1;
  Rect panel{0, 0, 0, 0};
  for (const SvgElement& e : elements) {
    if (e.name == "rect" && e.hasClass("panel")) panel = rectOf(e);
    if (e.name == "text" && e.hasClass("panel-label")) {
      if (e.content == "Rooms no exit joins to another") {
        headingTop = panel.top;
      } else {
        lowestPanel = std::max(lowestPanel, panel.bottom);
      }
    }
    if (e.name == "rect" && e.hasClass("box") && e.group("room") != nullptr)
      boxes[e.group("room")->at("data-room")] = rectOf(e);
  }
  ASSERT_GE(headingTop, 0);
  EXPECT_GT(headingTop, lowestPanel);
  for (const char* lone : {"8", "9", "10", "11"}) {
    EXPECT_DOUBLE_EQ(boxes["8"].top, boxes[lone].top) << lone;
    EXPECT_GT(boxes[lone].top, headingTop) << lone;
  }
}

// Under every level, the converted zone's one room of notes took a screen's bottom tenth to
// itself: its heading and its row stand beside the last shelf of levels, which is no shorter,
// and the picture fits a screen.
TEST(MapReadability, LoneRoomsStandBesideTheLastShelfWhenThereIsRoom) {
  const std::vector<SvgElement> elements =
      readSvg(svgOf(readFile(std::string(MAP_ZONES_DIR) + "/converted.txt")));
  Rect panel{0, 0, 0, 0}, heading{0, 0, 0, 0}, last{0, 0, 0, 0};
  double height = 0;
  std::map<std::string, Rect> boxes;
  for (const SvgElement& e : elements) {
    if (e.name == "svg") height = e.number("height");
    if (e.name == "rect" && e.hasClass("panel")) panel = rectOf(e);
    if (e.name == "text" && e.hasClass("panel-label")) {
      if (e.content == "Rooms no exit joins to another") {
        heading = panel;
      } else if (panel.top >= last.top) {
        last = panel;
      }
    }
    if (e.name == "rect" && e.hasClass("box") && e.group("room") != nullptr)
      boxes[e.group("room")->at("data-room")] = rectOf(e);
  }
  ASSERT_GT(heading.right, 0);
  EXPECT_DOUBLE_EQ(last.top, heading.top);
  EXPECT_GT(heading.left, last.right);
  EXPECT_LE(heading.bottom, last.bottom);
  EXPECT_TRUE(heading.holds({boxes["0"].left, boxes["0"].top}));
  EXPECT_LE(height, 950);
}

}  // namespace

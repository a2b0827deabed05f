// The legend of the SVG map: the items that the map draws, where each goes, and its sample.
#include "map/svg_legend.h"

#include "map/map_geometry.h"
#include "map/map_label.h"
#include "map/sector_fill.h"
#include "map/stub_numbers.h"
#include "map/svg_exits.h"
#include "map/svg_rooms.h"
#include "zone/limit_text.h"

namespace {

enum LegendItem {
  TwoWay,
  OneWay,
  Door,
  UpDown,
  OneWayUpDown,
  Bridge,
  OutOfLine,
  OneWayOutOfLine,
  OtherLevel,
  OutOfLineUpDown,
  SelfExit,
  Continued,
  Broken,
  BrokenUpDown,
  Unreached,
  Cut,
  ITEMS,
  Sector = ITEMS,  // one for each Sector value
  NoSector,
};

constexpr int SECTOR_TEXT_W = 200;
// The unreached rooms' entry when room 0 has no exit and reach is counted from the others.
constexpr const char* NO_EXIT_LEADS_HERE =
    "no exit leads here";  // the most of a Sector value shown

// Matched to LegendItem by position alone. One text too few would still compile and leave a null
// pointer at the end, which the constructor would turn into a std::string. The last text is left
// open on purpose: the constructor adds LAST_LINE_READ and the closing bracket.
const char* const TEXT[ITEMS] = {"two-way exit",
                                 "one-way exit",
                                 "door",
                                 "up / down, with the room's number",
                                 "one-way up / down",
                                 "links crossing, one over the other",
                                 "exit out of line, with its room's number",
                                 "one-way exit out of line, with its room's number",
                                 "on another level: \xE2\x96\xB2 or \xE2\x96\xBC and the level",
                                 "up / down out of line, with its room's number",
                                 "exit back into the same room",
                                 "cut by a fold: goes on at the room numbered",
                                 "broken exit, with the number it leads to",
                                 "broken up / down, with its number",
                                 "not reached from room 0",
                                 "partly loaded (cut at "};

// Without a default, a compiler can warn when a new ExitLook has no case here. ITEMS stands for
// "no entry".
LegendItem itemOf(ExitLook look) {
  switch (look) {
    case ExitLook::TwoWay:
      return TwoWay;
    case ExitLook::OneWay:
      return OneWay;
    case ExitLook::UpDown:
      return UpDown;
    case ExitLook::OneWayUpDown:
      return OneWayUpDown;
    case ExitLook::OutOfLine:
      return OutOfLine;
    case ExitLook::OneWayOutOfLine:
      return OneWayOutOfLine;
    case ExitLook::OutOfLineUpDown:
      return OutOfLineUpDown;
    case ExitLook::SelfExit:
      return SelfExit;
    case ExitLook::Broken:
      return Broken;
    case ExitLook::BrokenUpDown:
      return BrokenUpDown;
    case ExitLook::Continued:
      return Continued;
    case ExitLook::None:
      break;
  }
  return ITEMS;
}

// Here x is the left corner and y the middle of the row. With x = 4 and y = 32, an upward one has
// its base from (4,36) to (14,36) and its tip at (9,27); a downward one is its mirror image.
std::string triangle(const char* cls, int x, int y, bool up) {
  const PathData path = up ? PathData().move({x, y + 4}).line({x + 10, y + 4}).line({x + 5, y - 5})
                           : PathData().move({x, y - 4}).line({x + 10, y - 4}).line({x + 5, y + 5});
  return svgPath(cls, PathData(path).close()).selfClosing();
}

// The box spans y - 8 to y + 8, so it is centred on the row's middle like the line samples.
std::string sampleBox(const std::string& cls, int x, int y) {
  return SvgTag("rect")
      .attr("class", cls)
      .attr("x", x)
      .attr("y", y - 8)
      .attr("width", 30)
      .attr("height", 16)
      .attr("rx", 3)
      .selfClosing();
}

// Here x is the sample's left edge and y the middle of its row; sector is read only for Sector.
// Colours and dashes come from the class names, which the style sheet in svg_map.cpp has to
// define.
std::string sample(int item, int sector, int x, int y) {
  switch (item) {
    case TwoWay:
      return svgLine("link", {x, y}, {x + 30, y}).selfClosing();
    case OneWay:
      return svgLine("link", {x, y}, {x + 30, y}).attr("marker-end", "url(#arrow)").selfClosing();
    case Door:
      return svgLine("link", {x, y}, {x + 30, y}).selfClosing() +
             svgLine("door", {x + 15, y - 7}, {x + 15, y + 7}).selfClosing();
    case UpDown:
      return triangle("stair", x + 4, y, true) + triangle("stair", x + 18, y, false);
    case OneWayUpDown:
      return triangle("stair hollow", x + 4, y, true) + triangle("stair hollow", x + 18, y, false);
    // The level link stops at x + 9, and an arc of radius 6, a half circle, carries it over the
    // upright one to x + 21.
    case Bridge:
      return svgLine("link", {x + 15, y - 9}, {x + 15, y + 9}).selfClosing() +
             svgPath("link", PathData()
                                 .move({x, y})
                                 .line({x + 15 - 6, y})
                                 .arc(6, true, {x + 15 + 6, y})
                                 .line({x + 30, y}))
                 .selfClosing();
    case OutOfLine:
      return svgLine("odd", {x, y}, {x + 20, y}).selfClosing() +
             svgText("stub-num-odd", {x + 22, y + 4}).with("7");
    case OneWayOutOfLine:
      return svgLine("odd", {x, y}, {x + 20, y})
                 .attr("marker-end", "url(#arrow-odd)")
                 .selfClosing() +
             svgText("stub-num-odd", {x + 23, y + 4}).with("7");
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the 2 would become part of \xB2.
    case OtherLevel:
      return svgText("stub-num-odd", {x, y + 4})
          .with(
              "7 \xE2\x96\xB2"
              "2");
    case OutOfLineUpDown:
      return triangle("stair-odd", x + 4, y, true) + triangle("stair-odd", x + 18, y, false);
    // The curve peaks at y - 9, three quarters of the way from its ends at y + 6 to its control
    // points at y - 14.
    case SelfExit:
      return svgPath("odd", PathData()
                                .move({x + 6, y + 6})
                                .cubic({x + 2, y - 14}, {x + 28, y - 14}, {x + 24, y + 6}))
          .selfClosing();
    case Continued:
      return svgLine("link", {x, y}, {x + 20, y}).selfClosing() +
             svgPath("cut-mark", PathData()
                                     .move({x + 14, y + 5})
                                     .line({x + 18, y - 5})
                                     .move({x + 18, y + 5})
                                     .line({x + 22, y - 5}))
                 .selfClosing() +
             svgText("stub-num-on", {x + 24, y + 4}).with("7");
    // The relative path draws a cross from x + 18 to x + 26, centred on the stub's end at x + 22.
    case Broken:
      return svgLine("broken", {x, y}, {x + 22, y}).selfClosing() +
             svgPath("broken", PathData().move({x + 18, y - 4}).raw("l8,8 m0,-8 l-8,8"))
                 .selfClosing();
    case BrokenUpDown:
      return triangle("stair-broken", x + 4, y, true) + triangle("stair-broken", x + 18, y, false);
    // The class sits on a group because the style rule is ".unreached .box": it matches a box
    // inside such an element, not one that carries both classes.
    case Unreached:
      return SvgTag("g").attr("class", "unreached").with(sampleBox("box", x, y));
    // The triangle's right angle is at (x, y - 8), the top left corner of the sample box.
    case Cut:
      return sampleBox("box", x, y) +
             svgPath("cut",
                     PathData().move({x, y + 2}).line({x, y - 8}).line({x + 10, y - 8}).close())
                 .selfClosing();
    case Sector:
      return sampleBox("box " + sectorClass(sector), x, y);
    case NoSector:
      return sampleBox("box", x, y);
  }
  return "";
}

}  // namespace

// Works in three steps: flags what the placed rooms and their exits show, turns the flags and
// Sector values into items_, then gives each item its spot. spots_[i] belongs to items_[i], which
// write() relies on.
SvgLegend::SvgLegend(const MapModel& map, const std::vector<std::string>& fills, int width, int top)
    : top_(top) {
  bool present[ITEMS] = {};
  bool withoutSector = false;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    if (!map.reached[r]) present[Unreached] = true;
    if (map.marks.cutAtLineLimit[r]) present[Cut] = true;
    if (map.sectorOf[r] < 0) withoutSector = true;
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      const LegendItem item = itemOf(lookOf(exit, d));
      // This test has to come before the indexing below, as ITEMS is one past the end of present.
      if (item == ITEMS) continue;
      present[item] = true;
      if (exit.door) present[Door] = true;
      // A space in the number's text is taken as the sign that a level follows it, as in the
      // sample for OtherLevel. A change to the format of stubNumberText has to keep that true.
      if ((isStub(exit, d) || item == OutOfLineUpDown) &&
          stubNumberText(map, r, d).find(' ') != std::string::npos)
        present[OtherLevel] = true;
    }
  }
  present[Bridge] = !map.crossings.empty();
  for (int i = 0; i < ITEMS; ++i) {
    if (!present[i]) continue;
    std::string text = std::string(TEXT[i]) + (i == Cut ? LAST_LINE_READ + ")" : "");
    if (i == Unreached && map.reachedFromRoomsWithExits) text = NO_EXIT_LEADS_HERE;
    items_.push_back({i, -1, text});
  }
  // Past the colours, the values share one fill and one entry. A zone of one terrain needs no
  // entry for it: there is nothing to tell apart.
  bool others = false;
  // Rooms without a Sector count as one more fill. One value shared by every placed room gives 1
  // and no entries; the same value plus a room without any gives 2, and both are listed.
  const bool oneFill = map.sectors.size() + (withoutSector ? 1 : 0) < 2;
  for (std::size_t s = 0; s < map.sectors.size() && !oneFill; ++s) {
    // The shared entry keeps the index of the first such value, whose class gives the sample its
    // fill. fills must run parallel to map.sectors.
    if (fills[s] == OTHER_SECTOR_FILL) {
      if (!others) items_.push_back({Sector, static_cast<int>(s), "other Sector values"});
      others = true;
      continue;
    }
    items_.push_back(
        {Sector, static_cast<int>(s), "Sector " + shortText(map.sectors[s], SECTOR_TEXT_W)});
  }
  if (!map.sectors.empty() && withoutSector && !oneFill)
    items_.push_back({NoSector, -1, "no Sector"});
  int x = MARGIN, y = top + 12;
  for (const Item& item : items_) {
    const int itemWidth = LEGEND_SAMPLE + textWidth(item.text, LEGEND_SIZE) + LEGEND_GAP;
    // An item that starts a row is never moved on, so one wider than the picture leaves no empty
    // row before it. With a margin of 20 and a width of 400, an item 150 wide still fits at x =
    // 230 but wraps at 231.
    if (x > MARGIN && x + itemWidth > width - MARGIN) {
      x = MARGIN;
      y += LEGEND_ROW;
    }
    spots_.push_back({x, y});
    x += itemWidth;
  }
}

// The last spot lies 12 pixels below the top of its row, and the division drops them, so
// LEGEND_ROW must stay above 12. With rows of 30, a spot 72 below top_ gives 72 / 30 = 2, so three
// rows and 90 pixels.
int SvgLegend::height() const {
  return spots_.empty() ? 0 : ((spots_.back().y - top_) / LEGEND_ROW + 1) * LEGEND_ROW;
}

void SvgLegend::write(std::string& out) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Point at = spots_[i];
    // Text is escaped only here, so the constructor measured the characters as the reader sees
    // them, not their entities.
    out += "<g class=\"key\">" + sample(items_[i].kind, items_[i].sector, at.x, at.y) +
           svgText("legend", {at.x + LEGEND_SAMPLE, at.y + 4}).with(escapeXml(items_[i].text)) +
           "</g>\n";
  }
}

// The legend of the SVG map: the items that the map draws, where each goes, and its sample.
#include "map/svg_legend.h"

#include "map/map_label.h"
#include "map/svg_geometry.h"
#include "zone/limit_text.h"

namespace {

enum LegendItem {
  TwoWay,
  OneWay,
  Door,
  UpDown,
  OutOfLine,
  Continued,
  Broken,
  BrokenUpDown,
  Apart,
  Cut,
  ITEMS
};

std::vector<int> legendItems(const MapModel& map) {
  bool present[ITEMS] = {};
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    if (!map.marks.reached[r]) present[Apart] = true;
    if (map.marks.cutAtLineLimit[r]) present[Cut] = true;
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      if (exit.kind == ExitKind::None) continue;
      if (exit.isBroken()) {
        present[isVertical(d) ? BrokenUpDown : Broken] = true;
      } else if (exit.kind == ExitKind::Continued) {
        present[Continued] = true;
      } else if (exit.kind != ExitKind::Straight) {
        present[OutOfLine] = true;
      } else if (isVertical(d)) {
        present[UpDown] = true;
        if (!exit.leadsBack) present[OneWay] = true;
      } else {
        present[exit.leadsBack ? TwoWay : OneWay] = true;
      }
      if (exit.door) present[Door] = true;
    }
  }
  std::vector<int> items;
  for (int i = 0; i < ITEMS; ++i)
    if (present[i]) items.push_back(i);
  return items;
}

std::string legendText(int item) {
  static constexpr const char* TEXT[ITEMS] = {"two-way exit",
                                              "one-way exit (arrow, hollow triangle)",
                                              "door",
                                              "up / down, with the room's number",
                                              "exit out of line on the grid",
                                              "exit continued at the room numbered",
                                              "broken exit, with its number",
                                              "broken up / down, with its number",
                                              "not reachable from room 0",
                                              "partly loaded (cut at "};
  return TEXT[item] + std::string(item == Cut ? LAST_LINE_READ + ")" : "");
}

// Two triangles, up and down, in the class `cls`.
std::string upDownSample(const char* cls, int x, int y) {
  return svgPath(
             cls,
             PathData().move({x + 4, y - 2}).line({x + 14, y - 2}).line({x + 9, y - 11}).close())
             .selfClosing() +
         svgPath(
             cls,
             PathData().move({x + 18, y + 1}).line({x + 28, y + 1}).line({x + 23, y + 10}).close())
             .selfClosing();
}

std::string sample(int item, int x, int y) {
  switch (item) {
    case TwoWay:
      return svgLine("link", {x, y}, {x + 30, y}).selfClosing();
    case OneWay:
      return svgLine("link", {x, y}, {x + 20, y}).attr("marker-end", "url(#arrow)").selfClosing() +
             svgPath("vertical", PathData()
                                     .move({x + 24, y + 4})
                                     .line({x + 34, y + 4})
                                     .line({x + 29, y - 5})
                                     .close())
                 .attr("style", "fill:#fff;stroke:#6a3d9a")
                 .selfClosing();
    case Door:
      return svgLine("link", {x, y}, {x + 30, y}).selfClosing() +
             svgLine("door", {x + 15, y - 7}, {x + 15, y + 7}).selfClosing();
    case UpDown:
      return upDownSample("vertical", x, y);
    case OutOfLine:
      return svgPath("odd", PathData()
                                .move({x, y + 4})
                                .cubic({x + 10, y - 12}, {x + 20, y + 12}, {x + 30, y - 4}))
          .selfClosing();
    case Continued:
      return svgLine("link", {x, y}, {x + 20, y}).attr("marker-end", "url(#arrow)").selfClosing() +
             svgText("continued-num", {x + 22, y + 4}).with("7");
    case Broken:
      return svgLine("broken", {x, y}, {x + 22, y}).selfClosing() +
             svgPath("broken", PathData().move({x + 18, y - 4}).raw("l8,8 m0,-8 l-8,8"))
                 .selfClosing();
    case BrokenUpDown:
      return upDownSample("broken-mark", x, y);
    case Apart:
      return SvgTag("rect")
          .attr("x", x)
          .attr("y", y - 8)
          .attr("width", 30)
          .attr("height", 16)
          .attr("rx", 3)
          .attr("style", "fill:#ebebeb;stroke:#9a9a9a;stroke-dasharray:4 3")
          .selfClosing();
    case Cut:
      return SvgTag("rect")
                 .attr("x", x)
                 .attr("y", y - 8)
                 .attr("width", 30)
                 .attr("height", 16)
                 .attr("rx", 3)
                 .attr("style", "fill:#fdf6e3;stroke:#5b4a32")
                 .selfClosing() +
             svgPath("cut",
                     PathData().move({x, y + 2}).line({x, y - 8}).line({x + 10, y - 8}).close())
                 .selfClosing();
  }
  return "";
}

}  // namespace

SvgLegend::SvgLegend(const MapModel& map, int width, int top)
    : items_(legendItems(map)), top_(top) {
  int x = MARGIN, y = top + 12;
  for (const int item : items_) {
    const int itemWidth = LEGEND_SAMPLE + textWidth(legendText(item), LEGEND_SIZE) + LEGEND_GAP;
    if (x > MARGIN && x + itemWidth > width - MARGIN) {
      x = MARGIN;
      y += LEGEND_ROW;
    }
    spots_.push_back({x, y});
    x += itemWidth;
  }
}

int SvgLegend::height() const {
  return spots_.empty() ? 0 : ((spots_.back().y - top_) / LEGEND_ROW + 1) * LEGEND_ROW;
}

void SvgLegend::write(std::string& out) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Point at = spots_[i];
    out += "<g>" + sample(items_[i], at.x, at.y) +
           svgText("legend", {at.x + LEGEND_SAMPLE, at.y + 4}).with(legendText(items_[i])) +
           "</g>\n";
  }
}

// The exits on the SVG map: links, stubs, curves, and the marks of up and down.
#include "map/svg_exits.h"

#include <algorithm>
#include <cstdlib>

#include "map/svg_markup.h"
#include "map/svg_titles.h"

namespace {

// A broken exit, or one that a fold cut: a stub that names the room it leads to.
void writeStub(std::string& out, std::string& numbers, const MapModel& map,
               const SvgGeometry& geometry, int32_t r, const DirectionInfo& d) {
  const MapExit& exit = map.exit(r, d);
  const bool broken = exit.isBroken();
  const std::string title = SvgTag("title").with(stubTitle(map, r, d));
  out += "<g>" + title;
  if (isVertical(d)) {
    // Up and down show as red marks on the room instead.
    out += "</g>\n";
    return;
  }
  const Stub s = geometry.stubOf(r, d);
  if (broken) {
    out += svgLine("broken", s.from, s.end).selfClosing() +
           svgPath("broken", PathData().move({s.end.x - 4, s.end.y - 4}).raw("l8,8 m0,-8 l-8,8"))
               .selfClosing();
  } else {
    out += svgLine("link", s.from, s.end).attr("marker-end", "url(#arrow)").selfClosing();
  }
  SvgTag number = svgText(broken ? "broken-num" : "continued-num", s.label);
  if (d.dx < 0) number.attr("text-anchor", "end");
  const std::string text = number.with(std::to_string(exit.target));
  if (broken) {
    // Drawn after the rooms, with a halo, so that no link, mark or box hides it.
    out += "</g>\n";
    numbers += "<g>" + title + text + "</g>\n";
  } else {
    out += text + "</g>\n";
  }
}

}  // namespace

void writeLinks(std::string& out, std::string& numbers, const MapModel& map,
                const SvgGeometry& geometry, int32_t r) {
  for (const DirectionInfo& d : DIRECTIONS) {
    const MapExit& exit = map.exit(r, d);
    if (exit.kind == ExitKind::None) continue;
    if (exit.isBroken() || exit.kind == ExitKind::Continued) {
      writeStub(out, numbers, map, geometry, r, d);
      continue;
    }
    if (exit.kind != ExitKind::Straight || isVertical(d)) continue;
    if (exit.twoWay && d.dx + d.dy < 0) continue;
    const DirectionInfo& back = oppositeOf(d);
    const Point from = geometry.sideOf(r, d), to = geometry.sideOf(exit.target, back);
    SvgTag line = svgLine("link", from, to);
    if (!exit.twoWay) line.attr("marker-end", "url(#arrow)");
    out += "<g>" + SvgTag("title").with(linkTitle(map, r, d, exit.twoWay)) + line.selfClosing();
    if (exit.door || (exit.twoWay && map.exit(exit.target, back).door)) {
      const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
      const Point across{d.dy != 0 ? 7 : 0, d.dx != 0 ? 7 : 0};
      out += svgLine("door", {mid.x - across.x, mid.y - across.y},
                     {mid.x + across.x, mid.y + across.y})
                 .selfClosing();
    }
    out += "</g>\n";
  }
}

void writeCurves(std::string& out, const MapModel& map, const SvgGeometry& geometry, int32_t r) {
  for (const DirectionInfo& d : DIRECTIONS) {
    const MapExit& exit = map.exit(r, d);
    if (exit.kind != ExitKind::OutOfLine) continue;
    if (exit.twoWay && exit.target < r) continue;
    const Point step = screenStep(d);
    const Point from = geometry.sideOf(r, d);
    PathData path;
    if (exit.target == r) {
      const Point across{step.y != 0 ? 9 : 0, step.x != 0 ? 9 : 0};
      path.move({from.x - across.x, from.y - across.y})
          .cubic({from.x - across.x * 2 + step.x * 34, from.y - across.y * 2 + step.y * 34},
                 {from.x + across.x * 2 + step.x * 34, from.y + across.y * 2 + step.y * 34},
                 {from.x + across.x, from.y + across.y});
    } else {
      // It enters the target by the side nearest to where it leaves, of those that no exit
      // of the target's own leaves by.
      const Point box = geometry.boxOf(exit.target);
      const Point sides[] = {{box.x + BOX_W / 2, box.y},
                             {box.x + BOX_W / 2, box.y + BOX_H},
                             {box.x, box.y + BOX_H / 2},
                             {box.x + BOX_W, box.y + BOX_H / 2}};
      const Point outward[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
      const Direction sideDirection[] = {Direction::North, Direction::South, Direction::West,
                                         Direction::East};
      const auto distance = [&](const Point& p) {
        return std::abs(p.x - from.x) + std::abs(p.y - from.y);
      };
      const auto cost = [&](std::size_t i) {
        const bool busy =
            map.exit(exit.target, directionInfo(sideDirection[i])).kind != ExitKind::None;
        return distance(sides[i]) + (busy ? 10000 : 0);
      };
      std::size_t side = 0;
      for (std::size_t i = 1; i < 4; ++i)
        if (cost(i) < cost(side)) side = i;
      const Point to = sides[side];
      const int reach = 30 + std::min(90, distance(to) / 5);
      path.move(from).cubic({from.x + step.x * reach, from.y + step.y * reach},
                            {to.x + outward[side].x * reach, to.y + outward[side].y * reach}, to);
    }
    SvgTag curve = svgPath("odd", path);
    if (!exit.twoWay) curve.attr("marker-end", "url(#odd-arrow)");
    out += "<g>" +
           SvgTag("title").with(linkTitle(map, r, d, exit.twoWay) + ": not in line on the map") +
           curve.selfClosing() + "</g>\n";
  }
}

void writeUpDownMarks(std::string& out, const MapModel& map, const SvgGeometry& geometry,
                      int32_t r) {
  const Point b = geometry.boxOf(r);
  for (const DirectionInfo& d : DIRECTIONS) {
    const MapExit& exit = map.exit(r, d);
    if (!isVertical(d) || exit.kind == ExitKind::None) continue;
    const bool broken = exit.isBroken();
    const bool odd = !broken && exit.kind != ExitKind::Straight;
    const bool oneWay = !broken && !exit.leadsBack;
    const int tipY = d.dlevel > 0 ? b.y + 4 : b.y + BOX_H - 4;
    const int baseY = d.dlevel > 0 ? b.y + 13 : b.y + BOX_H - 13;
    const int right = b.x + BOX_W - 4;
    // A one-way exit is a hollow triangle; a door is a bar along its base.
    SvgTag mark = svgPath(
        broken ? "broken-mark"
        : odd  ? "odd-mark"
               : "vertical",
        PathData().move({right - 10, baseY}).line({right, baseY}).line({right - 5, tipY}).close());
    if (oneWay)
      mark.attr("style", std::string("fill:#fff;stroke:") + (odd ? "#e66101" : "#6a3d9a"));
    out += mark.selfClosing();
    if (exit.door) {
      out += svgLine("door", {right - 12, baseY}, {right + 2, baseY})
                 .attr("style", "stroke-width:3")
                 .selfClosing();
    }
    SvgTag number =
        svgText("vertical-num", {right - 13, d.dlevel > 0 ? b.y + 13 : b.y + BOX_H - 5});
    if (broken) number.attr("style", "fill:#d7191c");
    if (odd) number.attr("style", "fill:#e66101");
    out += number.with(std::to_string(exit.target));
  }
}

// The exits on the SVG map: links and bridges, stubs, loops, and the marks of up and down.
#include "map/svg_exits.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map/map_hooks.h"
#include "map/stub_numbers.h"
#include "map/svg_markup.h"
#include "map/svg_titles.h"

namespace {

constexpr int HOP = 6;        // a bridge's radius
constexpr int DOOR_HALF = 7;  // half a door's bar
constexpr int LOOP = 26;      // how far a self-exit's loop reaches out

// A door's bar across a link or stub at `at`, which runs in screen direction `step`.
std::string doorBar(Point at, Point step) {
  const Point across{step.y != 0 ? DOOR_HALF : 0, step.x != 0 ? DOOR_HALF : 0};
  return svgLine("door", {at.x - across.x, at.y - across.y}, {at.x + across.x, at.y + across.y})
      .selfClosing();
}

// The middle of the longest stretch between `stops` along a link from `from` to `to`, along x or
// along y: where a door's bar stands clear of the bridges.
Point clearMiddle(Point from, Point to, std::vector<int> stops, bool alongX) {
  const int a = alongX ? from.x : from.y, b = alongX ? to.x : to.y;
  stops.push_back(a);
  stops.push_back(b);
  std::sort(stops.begin(), stops.end());
  int best = (a + b) / 2, length = -1;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (stops[i] - stops[i - 1] > length) {
      length = stops[i] - stops[i - 1];
      best = (stops[i] + stops[i - 1]) / 2;
    }
  }
  return alongX ? Point{best, from.y} : Point{from.x, best};
}

void writeLink(std::string& out, const MapModel& map, const MapGeometry& geometry, int32_t r,
               const DirectionInfo& d) {
  const MapExit& exit = map.exit(r, d);
  const DirectionInfo& back = oppositeOf(d);
  const Point from = geometry.sideOf(r, d), to = geometry.sideOf(exit.target, back);
  const bool alongX = d.dx != 0;
  // Where other links cross this one: over them, it hops; under them, its door keeps clear.
  std::vector<int> hops, under;
  for (const MapCrossing& c : map.crossings) {
    if (c.across == r && c.acrossDirection == d.direction)
      hops.push_back(geometry.middleOf(c.under).x);
    if (c.under == r && c.underDirection == d.direction)
      under.push_back(geometry.middleOf(c.across).y);
  }
  out += "<g>" + SvgTag("title").with(linkTitle(map, r, d, exit.twoWay));
  SvgTag line("line");
  if (hops.empty()) {
    line = svgLine("link", from, to);
  } else {
    const int sign = to.x > from.x ? 1 : -1;
    std::sort(hops.begin(), hops.end(), [&](int a, int b) { return (a - b) * sign < 0; });
    PathData path;
    path.move(from);
    for (const int x : hops) {
      path.line({x - sign * HOP, from.y}).arc(HOP, sign > 0, {x + sign * HOP, from.y});
    }
    path.line(to);
    line = svgPath("link", path);
  }
  if (!exit.twoWay) line.attr("marker-end", "url(#arrow)");
  out += line.selfClosing();
  if (exit.door || (exit.twoWay && map.exit(exit.target, back).door)) {
    std::vector<int> stops = under;
    for (const int x : hops) {
      stops.push_back(x - HOP);
      stops.push_back(x + HOP);
    }
    out += doorBar(clearMiddle(from, to, stops, alongX), screenStep(d));
  }
  out += "</g>\n";
}

// The link that takes a stub's or a mark's reader to the room it leads to, around `content`; a
// broken exit leads to no room and is left as it is.
std::string toTarget(const MapExit& exit, const std::string& content) {
  if (exit.isBroken()) return content;
  return SvgTag("a").attr("href", "#" + roomId(exit.target)).with(content);
}

// An exit out of line, a broken one, or one a fold cut: a stub that names the room it leads to.
void writeStub(std::string& out, std::string& numbers, const MapModel& map,
               const MapGeometry& geometry, int32_t r, const DirectionInfo& d) {
  const MapExit& exit = map.exit(r, d);
  const Stub s = geometry.stubOf(r, d);
  const std::string title = SvgTag("title").with(stubTitle(map, r, d));
  const Point step = screenStep(d);
  std::string stub = title;
  const char* numberClass = "stub-num-odd";
  if (exit.isBroken()) {
    numberClass = "stub-num-broken";
    stub += svgLine("broken", s.from, s.end).selfClosing() +
            svgPath("broken", PathData().move({s.end.x - 4, s.end.y - 4}).raw("l8,8 m0,-8 l-8,8"))
                .selfClosing();
  } else if (exit.kind == ExitKind::Continued) {
    // A break mark across its end, as a chart marks an axis it cuts: no arrowhead.
    numberClass = "stub-num-on";
    const Point across{step.y * 5, step.x * 5};
    PathData mark;
    for (const int at : {-4, 0}) {
      const Point c{s.end.x + step.x * at, s.end.y + step.y * at};
      mark.move({c.x - across.x - step.x * 2, c.y - across.y - step.y * 2})
          .line({c.x + across.x + step.x * 2, c.y + across.y + step.y * 2});
    }
    stub += svgLine("link", s.from, s.end).selfClosing() + svgPath("cut-mark", mark).selfClosing();
  } else {
    // One way, it ends in an arrowhead, as a one-way link does.
    SvgTag line = svgLine("odd", s.from, s.end);
    if (!exit.leadsBack) line.attr("marker-end", "url(#arrow-odd)");
    stub += line.selfClosing();
  }
  if (exit.door) stub += doorBar({(s.from.x + s.end.x) / 2, (s.from.y + s.end.y) / 2}, step);
  out += toTarget(exit, "<g>" + stub + "</g>") + "\n";
  // Drawn after the rooms, with a halo, so that no link, mark or box hides it.
  numbers += toTarget(exit, "<g>" + title + svgText(numberClass, s.label).with(escapeXml(s.text)) +
                                "</g>") +
             "\n";
}

// A self-exit: a loop from its side back into the room.
void writeLoop(std::string& out, const MapModel& map, const MapGeometry& geometry, int32_t r,
               const DirectionInfo& d) {
  const MapExit& exit = map.exit(r, d);
  const Point step = screenStep(d);
  const Point from = geometry.sideOf(r, d);
  const Point across{step.y != 0 ? 9 : 0, step.x != 0 ? 9 : 0};
  const PathData path =
      PathData()
          .move({from.x - across.x, from.y - across.y})
          .cubic({from.x - across.x * 2 + step.x * LOOP, from.y - across.y * 2 + step.y * LOOP},
                 {from.x + across.x * 2 + step.x * LOOP, from.y + across.y * 2 + step.y * LOOP},
                 {from.x + across.x, from.y + across.y});
  out += "<g>" + SvgTag("title").with(linkTitle(map, r, d, false) + ": back into the same room") +
         svgPath("odd", path).selfClosing();
  if (exit.door)
    out += doorBar({from.x + step.x * (LOOP * 3 / 4), from.y + step.y * (LOOP * 3 / 4)},
                   {step.y, step.x});
  out += "</g>\n";
}

}  // namespace

ExitLook lookOf(const MapExit& exit, const DirectionInfo& d) {
  const bool vertical = isVertical(d);
  switch (exit.kind) {
    case ExitKind::None:
      return ExitLook::None;
    case ExitKind::Outside:
    case ExitKind::FreeSlot:
      return vertical ? ExitLook::BrokenUpDown : ExitLook::Broken;
    case ExitKind::Continued:
      return ExitLook::Continued;
    case ExitKind::OutOfLine:
      if (vertical) return ExitLook::OutOfLineUpDown;
      if (exit.self) return ExitLook::SelfExit;
      return exit.leadsBack ? ExitLook::OutOfLine : ExitLook::OneWayOutOfLine;
    case ExitKind::Straight:
      if (vertical) return exit.leadsBack ? ExitLook::UpDown : ExitLook::OneWayUpDown;
      return exit.leadsBack ? ExitLook::TwoWay : ExitLook::OneWay;
  }
  return ExitLook::None;
}

void writeExits(std::string& out, std::string& numbers, const MapModel& map,
                const MapGeometry& geometry, int32_t r) {
  for (const DirectionInfo& d : DIRECTIONS) {
    const MapExit& exit = map.exit(r, d);
    if (exit.drawsLink) {
      writeLink(out, map, geometry, r, d);
    } else if (isStub(exit, d)) {
      writeStub(out, numbers, map, geometry, r, d);
    } else if (lookOf(exit, d) == ExitLook::SelfExit) {
      writeLoop(out, map, geometry, r, d);
    }
  }
}

void writeUpDownMarks(std::string& out, const MapModel& map, const MapGeometry& geometry,
                      int32_t r) {
  const Point b = geometry.boxOf(r);
  for (const DirectionInfo& d : DIRECTIONS) {
    const MapExit& exit = map.exit(r, d);
    const ExitLook look = lookOf(exit, d);
    if (!isVertical(d) || look == ExitLook::None) continue;
    const bool broken = look == ExitLook::BrokenUpDown;
    const bool odd = look == ExitLook::OutOfLineUpDown;
    const int tipY = d.dlevel > 0 ? b.y + 3 : b.y + BOX_H - 3;
    const int baseY = d.dlevel > 0 ? b.y + 12 : b.y + BOX_H - 12;
    const int right = b.x + BOX_W - 4;
    // A one-way exit is a hollow triangle; a door is a bar along its base.
    std::string cls = broken ? "stair-broken" : odd ? "stair-odd" : "stair";
    if (look == ExitLook::OneWayUpDown || (odd && !exit.leadsBack)) cls += " hollow";
    out += svgPath(cls, PathData()
                            .move({right - 10, baseY})
                            .line({right, baseY})
                            .line({right - 5, tipY})
                            .close())
               .selfClosing();
    if (exit.door) {
      out += svgLine("door", {right - 12, baseY}, {right + 2, baseY})
                 .attr("style", "stroke-width:3")
                 .selfClosing();
    }
    const Point number = stairNumberEnd(b, d);
    const std::string text = svgText(broken ? "up-num-broken"
                                     : odd  ? "up-num-odd"
                                            : "up-num",
                                     number)
                                 .with(escapeXml(stubNumberText(map, r, d)));
    // Out of line, the mark is a stub: its number leads to the room.
    out += odd ? toTarget(exit, text) : text;
  }
}

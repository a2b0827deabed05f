// Where the SVG map draws what: the panels in rows, and the points of boxes, links and stubs.
#include "map/svg_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "map/shelving.h"

Point screenStep(const DirectionInfo& d) {
  if (d.dlevel != 0) return {0, -d.dlevel};
  return {d.dx, -d.dy};
}

SvgGeometry::SvgGeometry(const MapModel& map) : map_(map) {
  arrangePanels();
  makeRoomForNumbers();
}

void SvgGeometry::widenTo(int width) { width_ = std::max(width_, width); }

// One panel per level with rooms, lowest first, in rows that keep the picture's shape.
void SvgGeometry::arrangePanels() {
  std::vector<ShelfBox> sizes;
  int widest = 0, total = 0;
  for (const MapPanel& p : map_.panels) {
    const ShelfBox size{std::max(PANEL_MIN_W, p.columns * PITCH_X - GAP_X + 2 * PANEL_PAD),
                        p.rows * PITCH_Y - GAP_Y + 2 * PANEL_PAD + PANEL_LABEL};
    widest = std::max(widest, size.width);
    total += size.width + PANEL_GAP;
    sizes.push_back(size);
  }
  // Rows of panels: of the row widths tried, the one that leaves the least room empty, in a
  // picture between twice as high as wide and three times as wide as high; failing that, the
  // one nearest those proportions.
  constexpr int TRIES = 40;
  std::vector<int> limits;
  for (int k = 0; k <= TRIES; ++k)
    limits.push_back(widest + (std::max(total, widest) - widest) * k / TRIES);
  const auto shape = [](const Shelving& s) {
    return (s.width + 1.0) / (s.height + HEADER + LEGEND_ROW + 1.0);
  };
  const auto fits = [&](const Shelving& s) { return shape(s) >= 0.5 && shape(s) <= 3.0; };
  const auto score = [&](const Shelving& s) {
    return fits(s) ? static_cast<double>(s.width) * s.height : std::abs(std::log(shape(s)));
  };
  const Shelving best = bestShelving(
      sizes, limits, PANEL_GAP, PANEL_GAP, [&](const Shelving& tried, const Shelving& was) {
        return (fits(tried) && !fits(was)) ||
               (fits(tried) == fits(was) && score(tried) < score(was) - 1e-9);
      });
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    panels_.push_back(
        {MARGIN + best.spots[i].left, HEADER + best.spots[i].top, sizes[i].width, sizes[i].height});
  }
  top_ = HEADER;
  panelsHeight_ = best.height;
  width_ = std::max(best.width, 400) + 2 * MARGIN;
}

// Widens the picture on the side where a long stub number would reach past the edge. (Up and
// down numbers stand inside their room's box.)
void SvgGeometry::makeRoomForNumbers() {
  int left = 0, right = 0;  // how far numbers reach past the edges
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map_.layout->placed[r]) continue;
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map_.exit(r, d);
      if (isVertical(d) || !(exit.isBroken() || exit.kind == ExitKind::Continued)) continue;
      const Point label = stubOf(r, d).label;
      const int width = NUM_CHAR_W * static_cast<int>(std::to_string(exit.target).size());
      const int start = d.dx < 0 ? label.x - width : label.x;
      left = std::max(left, EDGE_PAD - start);
      right = std::max(right, start + width + EDGE_PAD - width_);
    }
  }
  for (PanelBox& p : panels_) p.x += left;
  width_ += left + right;
}

Point SvgGeometry::boxOf(int32_t room) const {
  const PanelBox& p = panels_[static_cast<std::size_t>(map_.panelOf[room])];
  return {p.x + PANEL_PAD + map_.column(room) * PITCH_X,
          p.y + PANEL_LABEL + PANEL_PAD + map_.row(room) * PITCH_Y};
}

Point SvgGeometry::sideOf(int32_t room, const DirectionInfo& d) const {
  const Point b = boxOf(room);
  if (d.dlevel > 0) return {b.x + BOX_W - 9, b.y};
  if (d.dlevel < 0) return {b.x + BOX_W - 9, b.y + BOX_H};
  return {b.x + BOX_W / 2 + d.dx * BOX_W / 2, b.y + BOX_H / 2 - d.dy * BOX_H / 2};
}

// A north, east, south or west stub. A broken stub stands off the middle of the side, where a
// straight link to the room would arrive with its arrowhead: north and east stubs towards the
// top left, south and west ones towards the bottom right, so that two stubs facing each other
// across a gap keep apart. The number of an east or west one stands on its side away from the
// middle. A cut link's stub stands where the link was.
Stub SvgGeometry::stubOf(int32_t room, const DirectionInfo& d) const {
  const bool broken = map_.exit(room, d).isBroken();
  const Point b = boxOf(room);
  const Point from = !broken    ? sideOf(room, d)
                     : d.dx > 0 ? Point{b.x + BOX_W, b.y + 14}
                     : d.dx < 0 ? Point{b.x, b.y + BOX_H - 14}
                     : d.dy > 0 ? Point{b.x + 34, b.y}
                                : Point{b.x + BOX_W - 34, b.y + BOX_H};
  const Point step = screenStep(d);
  const int length = d.dx != 0 ? STUB : STUB - 4;
  const Point end{from.x + step.x * length, from.y + step.y * length};
  const int besideY = !broken ? from.y + 15 : d.dx > 0 ? from.y - 6 : from.y + 12;
  const Point label = d.dx != 0 ? Point{from.x + 3 * d.dx, besideY}
                                : Point{from.x + 7, d.dy > 0 ? end.y + 4 : end.y + 2};
  return {broken, from, end, label};
}

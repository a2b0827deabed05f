// Where the map draws what: the panels in rows, and the points of boxes, links and stubs.
#include "map/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "map/map_label.h"
#include "map/shelving.h"

Point screenStep(const DirectionInfo& d) {
  if (d.dlevel != 0) return {0, -d.dlevel};
  return {d.dx, -d.dy};
}

std::string levelLabel(int level) {
  std::string label = "Level " + std::to_string(level);
  const int floors = std::abs(level);
  if (level != 0)
    label += " (" + std::to_string(floors) + (floors == 1 ? " floor " : " floors ") +
             (level > 0 ? "up)" : "down)");
  return label;
}

bool isStub(const MapExit& exit, const DirectionInfo& d) {
  return !isVertical(d) && exit.kind != ExitKind::None && exit.kind != ExitKind::Straight &&
         !exit.self;
}

MapGeometry::MapGeometry(const MapModel& map) : map_(map) { arrangePanels(); }

void MapGeometry::widenTo(int width) { width_ = std::max(width_, width); }

Stub MapGeometry::stubAt(const MapExit& exit, const DirectionInfo& d, Point b) const {
  // A stub of an exit out of line or broken stands off the middle of the side, where a straight
  // link from another room would arrive with its arrowhead: north and east stubs towards the
  // top left, south and west ones towards the bottom right, so that two stubs facing each other
  // across a gap keep apart. The number of an east or west one stands on its side away from the
  // middle. A cut link's stub stands where the link was.
  const bool beside = exit.kind != ExitKind::Continued;
  const Point middle{b.x + BOX_W / 2 + d.dx * BOX_W / 2, b.y + BOX_H / 2 - d.dy * BOX_H / 2};
  const Point from = !beside    ? middle
                     : d.dx > 0 ? Point{b.x + BOX_W, b.y + 14}
                     : d.dx < 0 ? Point{b.x, b.y + BOX_H - 14}
                     : d.dy > 0 ? Point{b.x + 34, b.y}
                                : Point{b.x + BOX_W - 34, b.y + BOX_H};
  const Point step = screenStep(d);
  const int length = d.dx != 0 ? STUB : STUB - 4;
  const Point end{from.x + step.x * length, from.y + step.y * length};
  const int besideY = !beside ? from.y + 15 : d.dx > 0 ? from.y - 6 : from.y + 12;
  const Point label = d.dx != 0 ? Point{from.x + 3 * d.dx, besideY}
                                : Point{from.x + 7, d.dy > 0 ? end.y + 4 : end.y + 2};
  return {from, end, label, d.dx < 0};
}

// One panel per level with rooms, the highest first, in rows that keep the picture's shape.
void MapGeometry::arrangePanels() {
  std::vector<ShelfBox> sizes;
  int widest = 0, total = 0;
  for (const MapPanel& p : map_.panels) {
    // How far the stubs' numbers reach past the columns, on either side.
    int left = 0, right = 0;
    const int span = p.columns * PITCH_X - GAP_X;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!map_.layout->placed[r] || &map_.panel(r) != &p) continue;
      for (const DirectionInfo& d : DIRECTIONS) {
        const MapExit& exit = map_.exit(r, d);
        if (!isStub(exit, d)) continue;
        const Stub s = stubAt(exit, d, {map_.column(r) * PITCH_X, 0});
        const int width = NUM_CHAR_W * static_cast<int>(std::to_string(exit.target).size());
        const int start = s.labelToEnd ? s.label.x - width : s.label.x;
        left = std::max(left, -start);
        right = std::max(right, start + width - span);
      }
    }
    PanelBox box;
    box.padLeft = std::max(PANEL_PAD, left + EDGE_PAD);
    box.w = std::max({PANEL_MIN_W, textWidth(levelLabel(p.level), PANEL_LABEL_SIZE) + 24,
                      box.padLeft + span + std::max(PANEL_PAD, right + EDGE_PAD)});
    box.h = p.rows * PITCH_Y - GAP_Y + 2 * PANEL_PAD + PANEL_LABEL;
    widest = std::max(widest, box.w);
    total += box.w + PANEL_GAP;
    sizes.push_back({box.w, box.h});
    panels_.push_back(box);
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
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i].x = MARGIN + best.spots[i].left;
    panels_[i].y = HEADER + best.spots[i].top;
  }
  panelsBottom_ = HEADER + best.height;
  width_ = std::max(best.width, 400) + 2 * MARGIN;
}

Point MapGeometry::boxOf(int32_t room) const {
  const PanelBox& p = panels_[static_cast<std::size_t>(map_.panelOf[room])];
  return {p.x + p.padLeft + map_.column(room) * PITCH_X,
          p.y + PANEL_LABEL + PANEL_PAD + map_.row(room) * PITCH_Y};
}

Point MapGeometry::middleOf(int32_t room) const {
  const Point b = boxOf(room);
  return {b.x + BOX_W / 2, b.y + BOX_H / 2};
}

Point MapGeometry::sideOf(int32_t room, const DirectionInfo& d) const {
  const Point b = boxOf(room);
  if (d.dlevel > 0) return {b.x + BOX_W - 9, b.y};
  if (d.dlevel < 0) return {b.x + BOX_W - 9, b.y + BOX_H};
  return {b.x + BOX_W / 2 + d.dx * BOX_W / 2, b.y + BOX_H / 2 - d.dy * BOX_H / 2};
}

Stub MapGeometry::stubOf(int32_t room, const DirectionInfo& d) const {
  return stubAt(map_.exit(room, d), d, boxOf(room));
}

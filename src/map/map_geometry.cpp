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

MapGeometry::PanelBox MapGeometry::sizePanel(int panel) {
  const MapPanel& p = map_.panels[static_cast<std::size_t>(panel)];
  // The rooms' numbers and the marks' first, then each stub's number where it is clear of
  // those placed before; all from the panel's first column and row.
  NumberPlacer placer;
  std::vector<int32_t> rooms;
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    if (map_.layout->placed[r] && map_.panelOf[r] == panel) rooms.push_back(r);
  const auto local = [&](int32_t r) {
    return Point{map_.column(r) * PITCH_X, map_.row(r) * PITCH_Y};
  };
  for (const int32_t r : rooms) {
    const Point b = local(r);
    placer.addRoomBox({b.x, b.y, b.x + BOX_W, b.y + BOX_H});
    placer.addNumber(numberBox(roomNumberAt(b), numberWidth(std::to_string(r))));
    for (const DirectionInfo& d : DIRECTIONS) {
      if (!isVertical(d) || map_.exit(r, d).kind == ExitKind::None) continue;
      const Point end = stairNumberEnd(b, d);
      const int width = numberWidth(stubNumberText(map_, r, d));
      placer.addNumber(numberBox({end.x - width, end.y}, width));
    }
  }
  const int spanX = p.columns * PITCH_X - GAP_X, spanY = p.rows * PITCH_Y - GAP_Y;
  int left = 0, right = spanX, top = 0, bottom = spanY;
  for (const int32_t r : rooms) {
    const Point b = local(r);
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map_.exit(r, d);
      if (!isStub(exit, d)) continue;
      const int i = static_cast<int>(d.direction);
      const StubLine line = stubLineAt(exit, d, b);
      text_[r][i] = stubNumberText(map_, r, d);
      const int width = numberWidth(text_[r][i]);
      label_[r][i] = placer.place(line, screenStep(d), width, b.y + BOX_H / 2);
      const TextBox box = numberBox(label_[r][i], width);
      left = std::min({left, box.left, line.end.x});
      right = std::max({right, box.right, line.end.x});
      top = std::min({top, box.top, line.end.y});
      bottom = std::max({bottom, box.bottom, line.end.y});
    }
  }
  PanelBox box;
  box.padLeft = std::max(PANEL_PAD, EDGE_PAD - left);
  box.padTop = std::max(PANEL_PAD, EDGE_PAD - top);
  box.w = std::max({PANEL_MIN_W, textWidth(levelLabel(p.level), PANEL_LABEL_SIZE) + 24,
                    box.padLeft + spanX + std::max(PANEL_PAD, right - spanX + EDGE_PAD)});
  box.h = PANEL_LABEL + box.padTop + spanY + std::max(PANEL_PAD, bottom - spanY + EDGE_PAD);
  return box;
}

// One panel per level with rooms, the highest first, in rows that keep the picture's shape.
void MapGeometry::arrangePanels() {
  std::vector<ShelfBox> sizes;
  int widest = 0, total = 0;
  for (std::size_t i = 0; i < map_.panels.size(); ++i) {
    const PanelBox box = sizePanel(static_cast<int>(i));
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
          p.y + PANEL_LABEL + p.padTop + map_.row(room) * PITCH_Y};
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
  const Point b = boxOf(room);
  const StubLine line = stubLineAt(map_.exit(room, d), d, b);
  const PanelBox& p = panels_[static_cast<std::size_t>(map_.panelOf[room])];
  const Point local = label_[room][static_cast<int>(d.direction)];
  return {line.from,
          line.end,
          {local.x + p.x + p.padLeft, local.y + p.y + PANEL_LABEL + p.padTop},
          text_[room][static_cast<int>(d.direction)]};
}

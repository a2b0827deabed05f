// Where the map draws what: the panels in a stack or in shelves, and the points of boxes, links and
// stubs.
#include "map/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "map/map_label.h"

std::string levelLabel(int level) {
  std::string label = "Level " + std::to_string(level);
  const int floors = std::abs(level);
  if (level != 0)
    label += " (" + std::to_string(floors) + (floors == 1 ? " floor " : " floors ") +
             (level > 0 ? "up)" : "down)");
  return label;
}

std::string panelLabel(const MapPanel& panel) {
  return panel.lone ? LONE_HEADING : levelLabel(panel.level);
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
    return Point{(map_.column(r) - p.firstColumn) * PITCH_X, (map_.row(r) - p.firstRow) * PITCH_Y};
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
  box.padRight = std::max(PANEL_PAD, right - spanX + EDGE_PAD);
  box.padBottom = std::max(PANEL_PAD, bottom - spanY + EDGE_PAD);
  box.padRight = std::max(
      box.padRight,
      std::max(PANEL_MIN_W, textWidth(panelLabel(p), PANEL_LABEL_SIZE) + 24) - box.padLeft - spanX);
  box.w = box.padLeft + spanX + box.padRight;
  box.h = PANEL_LABEL + box.padTop + spanY + box.padBottom;
  return box;
}

// One panel per level with rooms, the highest first, each showing the columns and rows of its
// own rooms at the map's common offsets, so that a room stands at the same spot on its floor
// plan as the room above or below it on the next: one under another, the same column at the
// same x on every panel (a shaft of levels of a room each is then one column of rooms); or in
// shelves of panels side by side, in their order, as wide as makes the picture smallest and
// nearest a screen's shape, the same row at the same y on the panels of a shelf where that
// makes the shelf no taller. The stack reads best, and is kept unless shelves make a picture
// much smaller or nearer a screen's shape.
void MapGeometry::arrangePanels() {
  for (std::size_t i = 0; i < map_.panels.size(); ++i)
    panels_.push_back(sizePanel(static_cast<int>(i)));
  // The levels'; the lone rooms' panel, last when there is one, goes beside or under them.
  const bool lone = !map_.panels.empty() && map_.panels.back().lone;
  const std::size_t count = panels_.size() - (lone ? 1 : 0);
  // How much paper a picture takes, more for one farther from a screen's shape than a window
  // of another shape than the screen's would be.
  const auto cost = [](int w, int h) {
    const double shape = std::max(
        0.0, std::abs(std::log((w + 1.0) / (h + HEADER + LEGEND_ROW + 1.0) / SCREEN_SHAPE)) -
                 std::log(SHAPE_LATITUDE));
    return (w + 1.0) * (h + HEADER + LEGEND_ROW + 1.0) * (1 + shape);
  };
  // The stack: the map's first column's distance from its edge, its width and height.
  int originX = 0, stackWidth = 0, stackHeight = -PANEL_GAP;
  for (std::size_t i = 0; i < count; ++i)
    originX = std::max(originX, panels_[i].padLeft - map_.panels[i].firstColumn * PITCH_X);
  for (std::size_t i = 0; i < count; ++i) {
    stackWidth = std::max(stackWidth, originX + map_.panels[i].firstColumn * PITCH_X -
                                          panels_[i].padLeft + panels_[i].w);
    stackHeight += panels_[i].h + PANEL_GAP;
  }
  // A shelf of panels from `from` to `to`: whether their rows line up, the first row of the map
  // that any of them shows and the room above it for their labels and numbers, and its height.
  struct Shelf {
    std::size_t from, to;
    bool rowsInLine;
    int firstRow, padTop, height;
  };
  const auto shelfOf = [&](std::size_t from, std::size_t to) {
    Shelf shelf{from, to, true, map_.rows, 0, 0};
    int own = 0;  // the tallest panel's own height
    for (std::size_t i = from; i < to; ++i) {
      shelf.firstRow = std::min(shelf.firstRow, map_.panels[i].firstRow);
      own = std::max(own, panels_[i].h);
    }
    for (std::size_t i = from; i < to; ++i)
      shelf.padTop = std::max(
          shelf.padTop, panels_[i].padTop - (map_.panels[i].firstRow - shelf.firstRow) * PITCH_Y);
    for (std::size_t i = from; i < to; ++i)
      shelf.height =
          std::max(shelf.height, panels_[i].h - panels_[i].padTop + shelf.padTop +
                                     (map_.panels[i].firstRow - shelf.firstRow) * PITCH_Y);
    if (shelf.height > own) {
      shelf.rowsInLine = false;
      shelf.height = own;
    }
    return shelf;
  };
  // The shelves no wider than `limit` (a panel wider than that alone on its own), and the
  // picture's width and height.
  const auto shelvesOf = [&](int limit, int& width, int& height) {
    std::vector<Shelf> shelves;
    width = 0;
    height = -PANEL_GAP;
    std::size_t from = 0;
    while (from < count) {
      std::size_t to = from + 1;
      int w = panels_[from].w;
      while (to < count && w + PANEL_GAP + panels_[to].w <= limit) w += PANEL_GAP + panels_[to++].w;
      shelves.push_back(shelfOf(from, to));
      width = std::max(width, w);
      height += shelves.back().height + PANEL_GAP;
      from = to;
    }
    return shelves;
  };
  // A shaft, every level in one and the same column, is a stack whatever its shape.
  bool shaft = true;
  for (std::size_t i = 0; i < count; ++i)
    shaft = shaft && map_.panels[i].columns == 1 &&
            map_.panels[i].firstColumn == map_.panels[0].firstColumn;
  std::vector<Shelf> best;  // none: the stack
  double least = cost(stackWidth, stackHeight) / STACK_PREFERENCE;
  int total = 0, widest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    total += panels_[i].w + PANEL_GAP;
    widest = std::max(widest, panels_[i].w);
  }
  // Each width at which a shelf's last panel changes is tried; those between change nothing.
  std::vector<int> limits;
  for (std::size_t from = 0; from < count && !shaft; ++from) {
    int w = -PANEL_GAP;
    for (std::size_t to = from; to < count; ++to) {
      w += panels_[to].w + PANEL_GAP;
      if (w >= widest && w <= total) limits.push_back(w);
    }
  }
  std::sort(limits.begin(), limits.end());
  limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
  for (const int limit : limits) {
    int width = 0, height = 0;
    std::vector<Shelf> shelves = shelvesOf(limit, width, height);
    // A shelf for each panel is the stack, less well lined up.
    if (shelves.size() < count && cost(width, height) < least) {
      least = cost(width, height);
      best = std::move(shelves);
    }
  }
  int y = HEADER, right = 0;
  // Where the last shelf (or the stack's last panel) starts and ends: the lone rooms' panel
  // may stand beside it.
  int lastY = y, lastRight = 0, lastHeight = 0;
  if (best.empty()) {
    for (std::size_t i = 0; i < count; ++i) {
      PanelBox& p = panels_[i];
      const MapPanel& level = map_.panels[i];
      p.x = MARGIN + originX + level.firstColumn * PITCH_X - p.padLeft;
      p.y = y;
      p.origin = {p.x + p.padLeft - level.firstColumn * PITCH_X,
                  p.y + PANEL_LABEL + p.padTop - level.firstRow * PITCH_Y};
      right = std::max(right, p.x + p.w - MARGIN);
      lastY = y;
      lastRight = p.x + p.w - MARGIN;
      lastHeight = p.h;
      y += p.h + PANEL_GAP;
    }
  }
  for (const Shelf& shelf : best) {
    int x = MARGIN;
    for (std::size_t i = shelf.from; i < shelf.to; ++i) {
      PanelBox& p = panels_[i];
      const MapPanel& level = map_.panels[i];
      p.x = x;
      p.y = y;
      if (shelf.rowsInLine) {
        p.padTop = shelf.padTop + (level.firstRow - shelf.firstRow) * PITCH_Y;
        p.h = shelf.height;
      }
      x += p.w + PANEL_GAP;
      p.origin = {p.x + p.padLeft - level.firstColumn * PITCH_X,
                  p.y + PANEL_LABEL + p.padTop - level.firstRow * PITCH_Y};
      right = std::max(right, p.x + p.w - MARGIN);
      lastRight = p.x + p.w - MARGIN;
    }
    lastY = y;
    lastHeight = shelf.height;
    y += shelf.height + PANEL_GAP;
  }
  if (lone) {
    // Beside the last shelf, as its last panel, when it is no taller than the shelf and that
    // takes less paper than under every level. Paper alone, not the shape: a picture widened
    // past a screen for the sake of its shape would only scroll sideways.
    PanelBox& p = panels_.back();
    const auto paper = [](int w, int h) { return (w + 1.0) * (h + HEADER + LEGEND_ROW + 1.0); };
    const int besideWidth = std::max(right, lastRight + PANEL_GAP + p.w);
    const bool beside =
        count > 0 && p.h <= lastHeight &&
        paper(besideWidth, y - PANEL_GAP - HEADER) < paper(std::max(right, p.w), y + p.h - HEADER);
    p.x = beside ? MARGIN + lastRight + PANEL_GAP : MARGIN;
    p.y = beside ? lastY : y;
    p.origin = {p.x + p.padLeft, p.y + PANEL_LABEL + p.padTop};
    right = std::max(right, p.x + p.w - MARGIN);
    if (!beside) y += p.h + PANEL_GAP;
  }
  panelsBottom_ = y - PANEL_GAP;
  width_ = std::max(right, 400) + 2 * MARGIN;
}

Point MapGeometry::boxOf(int32_t room) const {
  const PanelBox& p = panels_[static_cast<std::size_t>(map_.panelOf[room])];
  return {p.origin.x + map_.column(room) * PITCH_X, p.origin.y + map_.row(room) * PITCH_Y};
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

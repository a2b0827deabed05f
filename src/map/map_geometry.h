// Where the map draws what, in pixels (the DOT map takes them as points): the sizes of its
// parts, the panels of the levels in a stack or in shelves, the rooms' boxes, the ends of links and
// stubs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/grid.h"
#include "map/map_model.h"
#include "map/sheet_sizes.h"
#include "map/stub_numbers.h"
#include "map/svg_markup.h"
#include "zone/directions.h"

// A panel's label: "Level 2 (2 floors up)", "Level 0", "Level -1 (1 floor down)", and the
// heading of the rooms that no exit joins to another.
std::string levelLabel(int level);
std::string panelLabel(const MapPanel& panel);

// The stub of an exit that is not drawn as a link: out of line, broken, or cut by a fold.
struct Stub {
  Point from, end;
  Point label;       // where its number's baseline starts
  std::string text;  // its number: "12", "12 ▲2"
};

class MapGeometry {
 public:
  // Sets the panels of `map` one under another or in shelves under the header, the highest level
  // first, each wide enough for its label and its stubs' numbers.
  explicit MapGeometry(const MapModel& map);

  struct PanelBox {
    int x = 0, y = 0, w = 0, h = 0;
    // Where the map's first column and first row would stand on it: every level's rooms stand
    // at the same distance from their panel's origin for the same cell of the grid.
    Point origin{0, 0};
    // The room the panel leaves around its rooms' boxes, for its label and its stubs' numbers.
    int padLeft = PANEL_PAD, padRight = PANEL_PAD, padTop = PANEL_PAD, padBottom = PANEL_PAD;
  };
  // Where each panel of the map is drawn, in the order of the map's panels.
  const std::vector<PanelBox>& panels() const { return panels_; }
  int width() const { return width_; }
  // Where the panels end: the legend goes below.
  int panelsBottom() const { return panelsBottom_; }
  // Widens the picture to `width` at least.
  void widenTo(int width);

  // The top left corner of a room's box.
  Point boxOf(int32_t room) const;
  // The middle of a room's box.
  Point middleOf(int32_t room) const;
  // Where a link in direction `d` leaves the room's box: the middle of that side; up and down
  // leave from their marks.
  Point sideOf(int32_t room, const DirectionInfo& d) const;
  // The stub of an exit that the map draws as one, north, east, south or west.
  Stub stubOf(int32_t room, const DirectionInfo& d) const;

 private:
  void arrangePanels();
  // Sizes panel `panel` to hold its rooms and its stubs' numbers, placed where they stand clear
  // of the other numbers.
  PanelBox sizePanel(int panel);

  // Each stub's number and where it stands in its panel, from the panel's first column and row.
  Point label_[MAX_ROOMS][DIRECTION_COUNT] = {};
  std::string text_[MAX_ROOMS][DIRECTION_COUNT];

  const MapModel& map_;
  std::vector<PanelBox> panels_;
  int panelsBottom_ = 0, width_ = 0;
};

// Whether an exit is drawn as a stub beside its room: north, east, south or west, and neither
// a link nor a self-exit's loop.
bool isStub(const MapExit& exit, const DirectionInfo& d);

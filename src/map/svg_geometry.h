// Where the SVG map draws what, in pixels: the sizes of its parts, the panels of the levels, the
// rooms' boxes and the ends of their links and stubs.
#pragma once

#include <cstdint>
#include <vector>

#include "map/grid.h"
#include "map/map_model.h"
#include "map/svg_markup.h"
#include "zone/directions.h"

// Sizes in pixels. A cell is a room's box and the gaps its links run through; its shape
// matches the one the layout packs parts for.
constexpr int BOX_W = 150, BOX_H = 56;
constexpr int GAP_X = 46, GAP_Y = 40;
constexpr int PITCH_X = BOX_W + GAP_X, PITCH_Y = BOX_H + GAP_Y;
static_assert(PITCH_X / PITCH_Y == CELL_WIDTH_PER_HEIGHT, "cells keep the layout's shape");
constexpr int PANEL_PAD = 30, PANEL_LABEL = 22, PANEL_GAP = 24, PANEL_MIN_W = 160;
constexpr int MARGIN = 20, HEADER = 62, LEGEND_ROW = 30, LEGEND_SAMPLE = 38, LEGEND_GAP = 28;
constexpr int LEGEND_SIZE = 11;
constexpr int STUB = 20;       // a broken exit's stub
constexpr int NUM_CHAR_W = 7;  // a character of a stub's number: bold DejaVu Sans, the widest
                               // font the style names, is 0.7 of its size
constexpr int EDGE_PAD = 4;    // the least room between a stub's number and the edge

// The screen direction of a grid direction: y grows downwards on the screen.
Point screenStep(const DirectionInfo& d);

// The stub of a broken exit, or of one that a fold cut.
struct Stub {
  bool broken;
  Point from, end;
  Point label;  // where its number stands; where it ends, for a west stub
};

class SvgGeometry {
 public:
  // Sets the panels of `map` in rows that keep the picture's shape, under the header, and
  // widens the picture where a stub's number would reach past its edge.
  explicit SvgGeometry(const MapModel& map);

  struct PanelBox {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Where each panel of the map is drawn, in the order of the map's panels.
  const std::vector<PanelBox>& panels() const { return panels_; }
  int width() const { return width_; }
  // Where the panels end: the legend goes below.
  int panelsBottom() const { return top_ + panelsHeight_; }
  // Widens the picture to `width` at least.
  void widenTo(int width);

  // The top left corner of a room's box.
  Point boxOf(int32_t room) const;
  // Where a link in direction `d` leaves the room's box: the middle of that side; up and down
  // leave from their marks.
  Point sideOf(int32_t room, const DirectionInfo& d) const;
  // The stub of an exit that the map draws as one.
  Stub stubOf(int32_t room, const DirectionInfo& d) const;

 private:
  void arrangePanels();
  void makeRoomForNumbers();

  const MapModel& map_;
  std::vector<PanelBox> panels_;
  int top_ = 0, panelsHeight_ = 0, width_ = 0;
};

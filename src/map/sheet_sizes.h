// The sizes the map is drawn in, in pixels (the DOT map takes them as points): its boxes, gaps,
// panels, stubs and names, which the geometry of the sheet and the placing of stubs' numbers
// both measure by.
#pragma once

#include "map/grid.h"
#include "map/svg_markup.h"
#include "zone/directions.h"

// Sizes in pixels. A cell is a room's box and the gaps its links run through; its shape
// matches the one the layout packs parts for.
constexpr int BOX_W = 136, BOX_H = 60;
constexpr int GAP_X = 24, GAP_Y = 20;
constexpr int PITCH_X = BOX_W + GAP_X, PITCH_Y = BOX_H + GAP_Y;
static_assert(PITCH_X / PITCH_Y == CELL_WIDTH_PER_HEIGHT, "cells keep the layout's shape");
constexpr int PANEL_PAD = 12, PANEL_LABEL = 22, PANEL_GAP = 12, PANEL_MIN_W = 160;
constexpr int MARGIN = 12, HEADER = 56, LEGEND_ROW = 30, LEGEND_SAMPLE = 38, LEGEND_GAP = 28;
// The baselines of the map's title and of the line under it, in its header.
constexpr int TITLE_BASELINE = 28, SUBTITLE_BASELINE = 45;
constexpr int LEGEND_SIZE = 11, PANEL_LABEL_SIZE = 13;
// A screen's width over its height, less a browser's bars; and how much more paper the levels
// may take one under another than in shelves side by side, the way that reads best.
constexpr double SCREEN_SHAPE = 1920.0 / 950;
constexpr double STACK_PREFERENCE = 1.5;
// How much wider or narrower than a screen a picture may be and count as of its shape: a
// window is seldom the screen's own shape.
constexpr double SHAPE_LATITUDE = 1.25;
constexpr int STUB = 20;  // the length of a stub across a gap between columns
constexpr const char* LONE_HEADING = "Rooms no exit joins to another";
constexpr int EDGE_PAD = 4;  // the least room between a stub's number and its panel's edge
// Room names: their size and line height in pixels, how many lines, and how wide.
constexpr int NAME_SIZE = 12, NAME_LINE = 13, NAME_LINES = 3, NAME_WIDTH = BOX_W - 16;

// The screen direction of a grid direction: y grows downwards on the screen.
inline Point screenStep(const DirectionInfo& d) {
  if (d.dlevel != 0) return {0, -d.dlevel};
  return {d.dx, -d.dy};
}

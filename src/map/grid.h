// The zone on graph paper: the cells of the grid, and where the layout put each room and which
// of its exits stand straight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zone/directions.h"
#include "zone/room_table.h"

// An index into a vector from the grid's ints (rooms, parts, classes and coordinates are ints).
inline std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A cell of the grid: east is x+1, north y+1, up level+1.
struct GridCell {
  int x = 0, y = 0, level = 0;
};

// Parts of a zone are packed for cells about this many times as wide as high, the shape in
// which the map draws them.
constexpr int CELL_WIDTH_PER_HEIGHT = 2;

// An exit between two defined rooms that the grid cannot draw straight: its target is not in
// line with it in its direction, a room stands between them, or it leads to its own room.
struct MapContradiction {
  int32_t room;
  Direction direction;
  int32_t target;
  GridCell roomCell, targetCell;
};

struct GridLayout {
  bool placed[MAX_ROOMS] = {};  // the defined rooms
  GridCell cell[MAX_ROOMS];     // the cell of each placed room
  // For each placed room and direction: the exit leads to a placed room in line with it in its
  // direction, with no room between them on its level (up and down skip over levels freely).
  bool straight[MAX_ROOMS][DIRECTION_COUNT] = {};
  // Exits that were straight until a part far longer than wide (a long road) was folded into
  // bands to keep the picture's proportions: the map continues them at their target.
  bool continued[MAX_ROOMS][DIRECTION_COUNT] = {};
  // The exits between placed rooms that are neither straight nor continued, self-exits among
  // them, by room and direction.
  std::vector<MapContradiction> contradictions;
  // x runs from 0 to width - 1, y from 0 to height - 1. The room of each part of the zone that
  // no exit joins to the rest with the lowest number is on level 0.
  int width = 0, height = 0;
  int lowestLevel = 0, highestLevel = 0;
};

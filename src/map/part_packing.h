// Packing the parts of a zone, each laid out on its own, into one picture.
#pragma once

#include <cstdint>
#include <vector>

#include "map/grid.h"
#include "zone/room_table.h"

// A part of the zone that no honoured exit joins to the rest, laid out on its own.
struct LaidOutPart {
  std::vector<int32_t> rooms;  // in increasing order
  bool reached = false;        // a walk from room 0 reaches one of its rooms
};

// Gives each room of `parts` its cell in `layout` (and marks it placed), from its cell in its
// part's own frame in `cells`, and sets the layout's size and levels. `parts` come in the order
// of their lowest room. A part far longer than wide (a road of many rooms) is folded into bands
// laid side by side or row under row, so that the picture keeps its proportions. The parts go
// in shelves, the part of room 0 first, then those a walk from room 0 reaches before those it
// never does, the largest first, with the shelf width that gives the picture the most even
// proportions; or, when that makes a smaller picture, each in an empty corner or bay of those
// set before it (the largest first), a cell clear of their rooms and the lines between them.
// Each part's lowest room is on level 0.
void packParts(const std::vector<LaidOutPart>& parts, const GridCell cells[MAX_ROOMS],
               GridLayout& layout);

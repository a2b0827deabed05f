// Shortening the links of a part laid out on the grid: each axis placed again under the orders
// that keep what the picture shows (rooms apart, straight links straight) and nothing more, so
// that links the layout's partings stretched shrink back.
#pragma once

#include <cstdint>
#include <vector>

#include "map/axis_order.h"
#include "map/axis_placement.h"
#include "zone/room_table.h"

// A link between two rooms, whichever way its exits run.
struct CompactedLink {
  int32_t room, target;
};

// Moves the rooms of `part` along x and along y, their coordinates in `coord`, so that the
// links between them are as short as the other rooms let them be. Every exit between two rooms
// of the part that stands straight stays straight, but those of the links in `released`, when
// given; no two rooms come to share a cell, and no room comes to stand on a straight link. The
// order of the rooms on each row and column is kept, and the side of each straight link that
// each room between its ends stands on. Gives how many cells longer than one the straight links
// are drawn, all together, where a map draws a level with only the columns and rows that hold
// a room of that level.
int compactPart(const RoomTable& rooms, const std::vector<int32_t>& part,
                int coord[AXES][MAX_ROOMS], AxisPlacer& placer,
                const std::vector<CompactedLink>* released = nullptr);

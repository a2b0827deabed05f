// What the grid layout's stages share: the exits in the order they are honoured, the orders on
// each axis, which exits are honoured, the parts that honoured exits join and each room's
// coordinates within its part.
#pragma once

#include <cstdint>
#include <vector>

#include "map/axis_order.h"
#include "map/axis_placement.h"
#include "map/grid.h"
#include "map/reach.h"
#include "map/room_sets.h"
#include "zone/directions.h"
#include "zone/room_table.h"

// An exit between two distinct defined rooms.
struct LayoutExit {
  int32_t room, target;
  int d;
  bool twoWay;
};

// An up or down exit between two rooms that honoured links had joined already.
struct StairLink {
  int32_t room, target;
  int direction;
};

struct LayoutState {
  LayoutState(const RoomTable& table, const bool definedRooms[MAX_ROOMS]);

  GridCell cellOf(int32_t room) const {
    return {coord[AXIS_X][room], coord[AXIS_Y][room], coord[AXIS_LEVEL][room]};
  }
  // The rooms that honoured links join to `room`, either way.
  std::vector<int32_t> joined(int32_t room) const;
  // The one room that honoured links join `room` to, or -1 when they join it to none or to
  // several.
  int32_t anchorOf(int32_t room) const;
  // Places `axis` of `part` anew from its orders.
  void placeAxis(int axis, int part);

  const RoomTable& rooms;
  const bool* defined;
  ExitGraph graph;
  std::vector<LayoutExit> exits;
  AxisClasses axes[AXES];
  bool honoured[MAX_ROOMS][DIRECTION_COUNT] = {};
  bool detached[MAX_ROOMS] = {};  // rooms off the grid until they are set beside their anchor
  int32_t anchor[MAX_ROOMS] = {};
  std::vector<int32_t> detachedOrder;
  RoomSets joinedRooms;                      // the rooms that honoured links join
  std::vector<StairLink> secondStairs;       // up and down between rooms that were joined already
  int32_t side[MAX_ROOMS][DIRECTION_COUNT];  // the room an honoured link joins there, or -1
  bool reached[MAX_ROOMS] = {};  // by a walk from room 0 over the exits, honoured or not
  int part[MAX_ROOMS];
  int partCount = 0;
  std::vector<std::vector<int32_t>> partRooms;
  int coord[AXES][MAX_ROOMS] = {};
  AxisPlacer placer;
};

// A key of a cell of a part, for sorting and looking up rooms by cell.
inline int64_t cellKey(int part, const GridCell& cell) {
  // Coordinates stay within the number of rooms, well inside 16 bits.
  const auto field = [](int v) { return static_cast<int64_t>(v + 0x8000) & 0xFFFF; };
  return (static_cast<int64_t>(part) << 48) | (field(cell.level) << 32) | (field(cell.y) << 16) |
         field(cell.x);
}

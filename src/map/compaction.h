// Shortening the links of a part laid out on the grid: each axis placed again under the orders
// that keep what the picture shows (rooms apart, straight links straight) and nothing more, so
// that links the layout's partings stretched shrink back.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "map/axis_order.h"
#include "map/axis_placement.h"
#include "zone/directions.h"
#include "zone/room_table.h"

// A link between two rooms, whichever way its exits run.
struct CompactedLink {
  int32_t room, target;
};

// Compacts parts of the rooms of one table; its buffers are kept from one part to the next.
class PartCompactor {
 public:
  explicit PartCompactor(const RoomTable& rooms) : rooms_(rooms) {}

  // Moves the rooms of `part` along x and along y, their coordinates in `coord`, so that the
  // links between them are as short as the other rooms let them be. Every exit between two
  // rooms of the part that stands straight stays straight, but those of the links in
  // `released`, when given; no two rooms come to share a cell, and no room comes to stand on a
  // straight link. The order of the rooms on each row and column is kept, and the side of each
  // straight link that each room between its ends stands on. Gives drawnExcess after it.
  int compact(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS],
              const std::vector<CompactedLink>* released = nullptr);

  // How many cells longer than one the straight links of `part` are drawn, all together, where
  // a map draws a level with only the columns and rows that hold a room of that level.
  int drawnExcess(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]);

 private:
  struct Link {
    int32_t room, target;
    int direction;
  };
  void start(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]);
  void findStraightLinks(const std::vector<CompactedLink>* released);
  int excess();
  void compactAxis(int axis);
  bool linked(int32_t a, int32_t b) const;

  const RoomTable& rooms_;
  const std::vector<int32_t>* part_ = nullptr;
  int (*coord_)[MAX_ROOMS] = nullptr;
  bool inPart_[MAX_ROOMS] = {};
  std::vector<int32_t> marked_;  // the rooms marked in inPart_
  std::vector<Link> links_;
  int32_t partner_[MAX_ROOMS][DIRECTION_COUNT] = {};  // a straight link's other room, or -1
  AxisClasses classes_;
  AxisPlacer placer_;
  std::vector<int64_t> occupied_;
  std::vector<std::tuple<int, int, int, int32_t>> lines_;  // level, across, along, room
  std::vector<std::tuple<int, int, int>> taken_;           // axis, level, coordinate
};

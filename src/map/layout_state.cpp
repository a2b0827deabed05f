// What the grid layout's stages share: the rooms that honoured links join, and placing an axis.
#include "map/layout_state.h"

#include <algorithm>
#include <iterator>

// Treats honoured exits as links that can be followed either way, to find the one neighbour a room
// hangs on, and has the placer set a part's coordinates on an axis from its orders. The table and
// the defined flags are not copied, so both must outlive the state.
LayoutState::LayoutState(const RoomTable& table, const bool definedRooms[MAX_ROOMS])
    : rooms(table), defined(definedRooms), graph(table, definedRooms) {
  for (auto& sides : side) std::fill(std::begin(sides), std::end(sides), -1);
}

std::vector<int32_t> LayoutState::joined(int32_t room) const {
  std::vector<int32_t> out;
  for (int d = 0; d < DIRECTION_COUNT; ++d)
    if (honoured[room][d]) out.push_back(rooms[room].*DIRECTIONS[d].exit);
  for (const int32_t other : graph.entriesOf(room)) {
    for (int d = 0; d < DIRECTION_COUNT; ++d)
      if (honoured[other][d] && rooms[other].*DIRECTIONS[d].exit == room) out.push_back(other);
  }
  return out;
}

int32_t LayoutState::anchorOf(int32_t room) const {
  int32_t found = -1;
  for (const int32_t other : joined(room)) {
    // A two-way link honoured from both ends lists its room twice, so only a different room counts
    // as a second one.
    if (found >= 0 && other != found) return -1;
    found = other;
  }
  return found;
}

void LayoutState::placeAxis(int axis, int p) {
  placer.place(axes[axis], partRooms[at(p)], coord[axis], detached);
}

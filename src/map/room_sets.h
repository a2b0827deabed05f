// Rooms in sets that a relation joins, directly or through other rooms (a union-find): the
// rooms that honoured links hold together while the grid is laid out, the blocks that slide.
#pragma once

#include <cstdint>

#include "zone/room_table.h"

class RoomSets {
 public:
  RoomSets() { makeEveryRoomItsOwnSet(); }

  void makeEveryRoomItsOwnSet() {
    for (int32_t r = 0; r < MAX_ROOMS; ++r) parent_[r] = r;
  }
  // The room that stands for the set of `room`.
  int32_t find(int32_t room) {
    while (parent_[room] != room) room = parent_[room] = parent_[parent_[room]];
    return room;
  }
  void unite(int32_t a, int32_t b) { parent_[find(a)] = find(b); }

 private:
  int32_t parent_[MAX_ROOMS];
};

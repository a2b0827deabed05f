// The grid's order constraints, one axis at a time: classes of rooms and the orders between them.
#include "map/axis_order.h"

#include <utility>

AxisClasses::AxisClasses() { makeEveryRoomItsOwnClass(); }

void AxisClasses::makeEveryRoomItsOwnClass() {
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    parent_[r] = r;
    next_[r] = -1;
    last_[r] = r;
    size_[r] = 1;
    from_[r].clear();
    to_[r].clear();
  }
}

void AxisClasses::unite(int32_t a, int32_t b) {
  a = find(a);
  b = find(b);
  if (a == b) return;
  // The smaller class goes under the larger one's root, which keeps the climbs in find() short; on
  // a tie a's root stays.
  if (size_[a] < size_[b]) std::swap(a, b);
  parent_[b] = a;
  // b's rooms follow a's, in their order.
  next_[last_[a]] = b;
  // Must follow the link above: with the tail already changed, b's chain would loop back on
  // itself.
  last_[a] = last_[b];
  size_[a] += size_[b];
}

void AxisClasses::addOrder(int32_t lo, int32_t hi, int weight) {
  from_[lo].push_back({lo, hi, weight});
  to_[hi].push_back({lo, hi, weight});
}

// Searches from class to class, trying the orders of every member, since orders are filed by room.
// Marking a class when it is queued ends the search on cycles; two rooms of one class reach each
// other without any order.
bool AxisClasses::reaches(int32_t from, int32_t to) const {
  from = find(from);
  to = find(to);
  ++stamp_;
  std::vector<int32_t> todo = {from};
  seen_[from] = stamp_;
  while (!todo.empty()) {
    const int32_t root = todo.back();
    todo.pop_back();
    if (root == to) return true;
    for (const int32_t member : members(root)) {
      for (const Order& order : from_[member]) {
        const int32_t next = find(order.hi);
        if (seen_[next] == stamp_) continue;
        seen_[next] = stamp_;
        todo.push_back(next);
      }
    }
  }
  return false;
}

// The grid's order constraints, one axis at a time: classes of rooms and the orders between them.
#include "map/axis_order.h"

#include <utility>

// Keeps the rooms that share a coordinate in union-find classes. Orders stay filed under the rooms
// they were given for, so uniting classes moves only members, and a search has to visit each
// member of a class to find its orders.
AxisClasses::AxisClasses() { makeEveryRoomItsOwnClass(); }

void AxisClasses::makeEveryRoomItsOwnClass() {
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    parent_[r] = r;
    members_[r].assign(1, r);
    from_[r].clear();
    to_[r].clear();
  }
}

void AxisClasses::unite(int32_t a, int32_t b) {
  a = find(a);
  b = find(b);
  if (a == b) return;
  // The smaller class joins the larger, which keeps the parent chains that find() walks
  // logarithmic in the number of rooms.
  if (members_[a].size() < members_[b].size()) std::swap(a, b);
  parent_[b] = a;
  for (const int32_t member : members_[b]) members_[a].push_back(member);
  members_[b].clear();
}

void AxisClasses::addOrder(int32_t lo, int32_t hi, int weight) {
  from_[lo].push_back({lo, hi, weight});
  to_[hi].push_back({lo, hi, weight});
}

bool AxisClasses::reaches(int32_t from, int32_t to) const {
  from = find(from);
  to = find(to);
  // A new stamp makes the earlier marks stale without clearing seen_.
  ++stamp_;
  std::vector<int32_t> todo = {from};
  seen_[from] = stamp_;
  while (!todo.empty()) {
    const int32_t root = todo.back();
    todo.pop_back();
    if (root == to) return true;
    for (const int32_t member : members_[root]) {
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

// The layout's first stage. Each honoured exit is a set of constraints on the rooms'
// coordinates: an east exit keeps y and the level and asks for a larger x; up keeps x and y
// and asks for a higher level. An exit is honoured only if its constraints agree with those
// already taken: no cycle in an order, no two rooms forced into one cell, and no second room
// on a side of a room that a link already holds. Links may grow longer than one cell, so loops
// whose sides differ in length still stand straight.
#include "map/exit_honouring.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>

namespace {

class ExitHonourer {
 public:
  explicit ExitHonourer(LayoutState& state) : state_(state) {}

  void run() {
    collectExits();
    for (const LayoutExit& exit : state_.exits) honourIfConsistent(exit);
    findParts();
  }

 private:
  // The exits between two distinct defined rooms, in the order in which they are honoured.
  void collectExits() {
    // How near each room is to the start: first the walk from room 0, in the order a builder
    // walking the zone meets the rooms (so that of two exits that disagree, the one met later
    // is the one the map bends); then the rooms that only lead into the walked ones; then each
    // part that no walk reaches, from its lowest room.
    Walk walk;
    if (state_.defined[0]) {
      walk.meet(0, 0);
      walk.extend(state_.graph, false);
      for (const int32_t r : walk.order) state_.reached[r] = true;
      walk.extend(state_.graph, true);
    }
    for (int32_t start = 0; start < MAX_ROOMS; ++start) {
      if (!state_.defined[start] || walk.steps[start] >= 0) continue;
      const std::size_t from = walk.order.size();
      walk.meet(start, MAX_ROOMS);
      walk.extend(state_.graph, true, from);
    }
    const int* depth = walk.steps;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!state_.defined[r]) continue;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const int32_t target = state_.rooms[r].*DIRECTIONS[d].exit;
        if (!isValidRoom(target) || !state_.defined[target] || target == r) continue;
        const bool twoWay = state_.rooms[target].*oppositeOf(DIRECTIONS[d]).exit == r;
        state_.exits.push_back({r, target, d, twoWay});
      }
    }
    // Two-way pairs before one-way exits, the four ways on a level before up and down, then
    // the exits nearest the start: a pair by its nearer room, a one-way exit by its own.
    const auto rank = [&](const LayoutExit& e) {
      const int kind = (e.twoWay ? 0 : 2) + (isVertical(DIRECTIONS[e.d]) ? 1 : 0);
      const int near = e.twoWay ? std::min(depth[e.room], depth[e.target]) : depth[e.room];
      return std::make_tuple(kind, near, std::max(depth[e.room], depth[e.target]), e.room, e.d);
    };
    std::stable_sort(state_.exits.begin(), state_.exits.end(),
                     [&](const LayoutExit& a, const LayoutExit& b) { return rank(a) < rank(b); });
  }

  void honourIfConsistent(const LayoutExit& exit) {
    const DirectionInfo& d = DIRECTIONS[exit.d];
    const int along = axisOf(d);
    const int32_t lo = signOf(d) > 0 ? exit.room : exit.target;
    const int32_t hi = signOf(d) > 0 ? exit.target : exit.room;
    // On a level, a room has one neighbour on each side: a second room there would stand on
    // the first one's link.
    const int back = static_cast<int>(d.opposite);
    // The second exit of a two-way pair asks for what the first one was granted.
    if (exit.twoWay && state_.honoured[exit.target][back]) {
      state_.honoured[exit.room][exit.d] = true;
      return;
    }
    if (!isVertical(d) && (state_.side[exit.room][exit.d] != exit.target) &&
        (state_.side[exit.room][exit.d] >= 0 || state_.side[exit.target][back] >= 0))
      return;
    AxisClasses& line = state_.axes[along];
    if (line.find(lo) == line.find(hi) || line.reaches(hi, lo)) return;
    for (int axis = 0; axis < AXES; ++axis) {
      if (axis == along) continue;
      const AxisClasses& other = state_.axes[axis];
      if (other.find(lo) == other.find(hi)) continue;
      if (other.reaches(lo, hi) || other.reaches(hi, lo)) return;
    }
    if (forcesTwoIntoOneCell(exit.room, exit.target, along)) return;
    line.addOrder(lo, hi, 1);
    for (int axis = 0; axis < AXES; ++axis)
      if (axis != along) state_.axes[axis].unite(lo, hi);
    state_.honoured[exit.room][exit.d] = true;
    // A second stair between rooms already joined may stretch one level to match the other.
    if (isVertical(d) && state_.joinedRooms.find(exit.room) == state_.joinedRooms.find(exit.target))
      state_.secondStairs.push_back({exit.room, exit.target, exit.d});
    state_.joinedRooms.unite(exit.room, exit.target);
    if (!isVertical(d)) {
      state_.side[exit.room][exit.d] = exit.target;
      state_.side[exit.target][back] = exit.room;
    }
  }

  // True when sharing the other two coordinates would leave two rooms with all three classes
  // alike. Such two rooms are both in the classes being joined: one of them changes class,
  // and the other shares the joined class with it.
  bool forcesTwoIntoOneCell(int32_t a, int32_t b, int along) {
    int32_t rootA[AXES], rootB[AXES];
    for (int axis = 0; axis < AXES; ++axis) {
      rootA[axis] = state_.axes[axis].find(a);
      rootB[axis] = state_.axes[axis].find(b);
    }
    std::vector<int32_t>& keys = keyScratch_;
    keys.clear();
    ++keyStamp_;
    for (int axis = 0; axis < AXES; ++axis) {
      if (axis == along) continue;
      for (const int32_t root : {rootA[axis], rootB[axis]}) {
        for (const int32_t r : state_.axes[axis].members(root)) {
          if (keyMark_[r] == keyStamp_) continue;
          keyMark_[r] = keyStamp_;
          int32_t key = 0;
          for (int other = 0; other < AXES; ++other) {
            int32_t c = state_.axes[other].find(r);
            if (other != along && c == rootB[other]) c = rootA[other];
            key = key * MAX_ROOMS + c;
          }
          keys.push_back(key);
        }
      }
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  // Parts: rooms that honoured exits join. Numbered from the lowest room of each.
  void findParts() {
    std::fill(std::begin(state_.part), std::end(state_.part), -1);
    for (int32_t start = 0; start < MAX_ROOMS; ++start) {
      if (!state_.defined[start] || state_.part[start] >= 0) continue;
      std::vector<int32_t> todo = {start};
      state_.part[start] = state_.partCount;
      state_.partRooms.push_back({});
      while (!todo.empty()) {
        const int32_t r = todo.back();
        todo.pop_back();
        state_.partRooms.back().push_back(r);
        for (const int32_t other : state_.joined(r)) {
          if (state_.part[other] >= 0) continue;
          state_.part[other] = state_.partCount;
          todo.push_back(other);
        }
      }
      std::sort(state_.partRooms.back().begin(), state_.partRooms.back().end());
      ++state_.partCount;
    }
  }

  LayoutState& state_;
  std::vector<int32_t> keyScratch_;
  unsigned keyMark_[MAX_ROOMS] = {};
  unsigned keyStamp_ = 0;
};

}  // namespace

void honourExits(LayoutState& state) { ExitHonourer(state).run(); }

// The layout's second stage. Each axis of each part is placed from its orders; two rooms in
// one cell, or a room on a straight link between its ends, are then parted by one more order
// between two classes that had none, which is the grid spreading by a row or column. Of the
// ways to part them, the one taken lengthens the fewest links when the classes tied to one of
// them by one-cell links move on by a step; the clashes are parted in rounds, and each round
// places the changed axes anew.
#include "map/clash_parting.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace {

class ClashParter {
 public:
  explicit ClashParter(LayoutState& state) : state_(state) {}

  void run() { spreadUntilClear(); }

 private:
  // Two rooms in one cell, or a room on a straight link between its ends: the rooms to part.
  struct Clash {
    int32_t a = -1, b = -1;  // two rooms in one cell
    int32_t inside = -1;     // or a room inside the link
    int32_t linkRoom = -1;   // from this room
    int linkDirection = 0;   // in this direction
  };

  // Every two rooms in one cell; when there are none, every room on a straight link.
  std::vector<Clash> findClashes() {
    std::vector<Clash> clashes;
    // The rooms by cell, sorted: two in one cell stand side by side.
    std::vector<std::pair<int64_t, int32_t>>& occupant = occupantScratch_;
    occupant.clear();
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (state_.defined[r] && !state_.detached[r])
        occupant.push_back({cellKey(state_.part[r], state_.cellOf(r)), r});
    std::sort(occupant.begin(), occupant.end());
    for (std::size_t i = 1; i < occupant.size(); ++i) {
      if (occupant[i].first != occupant[i - 1].first) continue;
      Clash clash;
      clash.a = occupant[i - 1].second;
      clash.b = occupant[i].second;
      clashes.push_back(clash);
    }
    if (!clashes.empty()) return clashes;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!state_.defined[r] || state_.detached[r]) continue;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        if (!state_.honoured[r][d] || isVertical(DIRECTIONS[d]) || stuck_[r][d]) continue;
        const int32_t between = roomBetween(occupant, r, d);
        if (between < 0) continue;
        Clash clash;
        clash.inside = between;
        clash.linkRoom = r;
        clash.linkDirection = d;
        clashes.push_back(clash);
      }
    }
    return clashes;
  }

  // The first room on the link from `room` in direction `d` between its ends, or -1.
  int32_t roomBetween(const std::vector<std::pair<int64_t, int32_t>>& occupant, int32_t room,
                      int d) const {
    const DirectionInfo& info = DIRECTIONS[d];
    const GridCell from = state_.cellOf(room), to = state_.cellOf(state_.rooms[room].*info.exit);
    GridCell cell = from;
    for (;;) {
      cell.x += info.dx;
      cell.y += info.dy;
      if ((cell.x == to.x && cell.y == to.y) || std::abs(cell.x - from.x) > MAX_ROOMS ||
          std::abs(cell.y - from.y) > MAX_ROOMS)
        return -1;
      const int64_t key = cellKey(state_.part[room], cell);
      const auto found =
          std::lower_bound(occupant.begin(), occupant.end(), std::make_pair(key, int32_t{-1}));
      if (found != occupant.end() && found->first == key) return found->second;
    }
  }

  // Parts what clashes, one parting at a time, until nothing does.
  void spreadUntilClear() {
    // Each parting orders two classes that had none, and a room stuck on a link is tried
    // once: this bounds the loop well above anything a zone needs.
    for (int round = 0; round < 4 * MAX_ROOMS; ++round) {
      const std::vector<Clash> clashes = findClashes();
      if (clashes.empty()) break;
      // Clashes are parted against the coordinates as they stand, each room once a round;
      // then the axes that changed are placed again.
      bool involved[MAX_ROOMS] = {};
      std::vector<std::pair<int, int>> changed;  // axis and part
      std::fill(std::begin(ordered_), std::end(ordered_), false);
      for (const Clash& clash : clashes) {
        const int32_t end =
            clash.a >= 0 ? clash.b
                         : state_.rooms[clash.linkRoom].*DIRECTIONS[clash.linkDirection].exit;
        const int32_t first = clash.a >= 0 ? clash.a : clash.inside;
        if (involved[first] || involved[end] || (clash.a < 0 && involved[clash.linkRoom])) continue;
        Option best{0, 0, 0};
        if (!bestParting(clash, best)) {
          if (clash.a < 0) stuck_[clash.linkRoom][clash.linkDirection] = true;
          continue;
        }
        state_.axes[best.axis].addOrder(best.lo, best.hi, 0);
        ordered_[best.axis] = true;
        involved[first] = involved[end] = true;
        if (clash.a < 0) involved[clash.linkRoom] = true;
        const std::pair<int, int> axisPart{best.axis, state_.part[first]};
        if (std::find(changed.begin(), changed.end(), axisPart) == changed.end())
          changed.push_back(axisPart);
      }
      for (const auto& [axis, part] : changed) state_.placeAxis(axis, part);
    }
  }

  struct Option {
    int axis;
    int32_t lo, hi;
  };

  // Whether an honoured link along `axis` joins `room` to a room on its low side (or high).
  bool linkedFromSide(int32_t room, int axis, bool lowSide) const {
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      if (axisOf(info) != axis) continue;
      // Its own exit that way, or an exit that way into it from the other side.
      if (state_.honoured[room][d] && (signOf(info) < 0) == lowSide) return true;
      const int32_t from = state_.rooms[room].*oppositeOf(info).exit;
      if (isValidRoom(from) && state_.honoured[from][d] && state_.rooms[from].*info.exit == room &&
          (signOf(info) > 0) == lowSide)
        return true;
    }
    return false;
  }

  // The ways to part what clashes, and of them the one that lengthens the links least; false
  // when there is none.
  bool bestParting(const Clash& clash, Option& best) {
    std::vector<Option> options;
    const auto offer = [&](int axis, int32_t lo, int32_t hi) {
      const AxisClasses& classes = state_.axes[axis];
      if (classes.find(lo) == classes.find(hi)) return;
      // While the coordinates meet every order, no order leads down them.
      if ((ordered_[axis] || state_.coord[axis][hi] < state_.coord[axis][lo]) &&
          classes.reaches(hi, lo))
        return;
      options.push_back({axis, lo, hi});
    };
    if (clash.a >= 0) {
      // Of two rooms in one cell, the one that a link reaches along an axis stays next to the
      // link's other end: set past the other room, it would have that room on its link.
      // When every way does that, the ways are as they were.
      const auto keepsLinksClear = [&](int axis, int32_t lo, int32_t hi) {
        return !linkedFromSide(hi, axis, true) && !linkedFromSide(lo, axis, false);
      };
      for (const bool clear : {true, false}) {
        for (int axis = 0; axis < AXIS_LEVEL; ++axis) {
          if (!clear || keepsLinksClear(axis, clash.a, clash.b)) offer(axis, clash.a, clash.b);
          if (!clear || keepsLinksClear(axis, clash.b, clash.a)) offer(axis, clash.b, clash.a);
        }
        if (!options.empty()) break;
      }
      // A new level only when nothing else can part them.
      if (options.empty()) {
        offer(AXIS_LEVEL, clash.a, clash.b);
        offer(AXIS_LEVEL, clash.b, clash.a);
      }
    } else {
      const DirectionInfo& info = DIRECTIONS[clash.linkDirection];
      const int along = axisOf(info), across = along == AXIS_X ? AXIS_Y : AXIS_X;
      const int32_t end = state_.rooms[clash.linkRoom].*info.exit;
      const int32_t lo = signOf(info) > 0 ? clash.linkRoom : end;
      const int32_t hi = signOf(info) > 0 ? end : clash.linkRoom;
      offer(across, clash.inside, clash.linkRoom);
      offer(across, clash.linkRoom, clash.inside);
      offer(along, clash.inside, lo);
      offer(along, hi, clash.inside);
    }
    int bestCost = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
      const Option& o = options[i];
      const int cost = std::min(shiftCost(o.axis, o.hi, true), shiftCost(o.axis, o.lo, false));
      if (i == 0 || cost < bestCost) {
        best = o;
        bestCost = cost;
      }
    }
    return !options.empty();
  }

  // What moving a room's class one step on an axis (forward: up the order) costs, with every
  // class that a one-cell link ties to it that way: the links that grow less those that shrink.
  int shiftCost(int axis, int32_t start, bool forward) {
    const AxisClasses& classes = state_.axes[axis];
    const int* c = state_.coord[axis];
    ++shiftStamp_;
    std::vector<int32_t>& moved = shiftMoved_;
    moved.assign(1, classes.find(start));
    shiftMark_[moved[0]] = shiftStamp_;
    for (std::size_t i = 0; i < moved.size(); ++i) {
      for (const int32_t member : classes.members(moved[i])) {
        for (const Order& order : forward ? classes.ordersFrom(member) : classes.ordersTo(member)) {
          const int32_t other = forward ? order.hi : order.lo;
          const int32_t root = classes.find(other);
          if (shiftMark_[root] == shiftStamp_ || std::abs(c[other] - c[member]) != 1) continue;
          shiftMark_[root] = shiftStamp_;
          moved.push_back(root);
        }
      }
    }
    int cost = 0;
    for (const int32_t root : moved) {
      for (const int32_t member : classes.members(root)) {
        // Links the way of the move shrink; links the other way grow.
        for (const Order& order : classes.ordersFrom(member))
          if (shiftMark_[classes.find(order.hi)] != shiftStamp_)
            cost += forward ? -order.weight : order.weight;
        for (const Order& order : classes.ordersTo(member))
          if (shiftMark_[classes.find(order.lo)] != shiftStamp_)
            cost += forward ? order.weight : -order.weight;
      }
    }
    return cost;
  }

  LayoutState& state_;
  bool stuck_[MAX_ROOMS][DIRECTION_COUNT] = {};  // links that no parting clears
  bool ordered_[AXES] = {};  // the axes given new orders since they were last placed
  std::vector<int32_t> shiftMoved_;
  std::vector<std::pair<int64_t, int32_t>> occupantScratch_;
  unsigned shiftMark_[MAX_ROOMS] = {};
  unsigned shiftStamp_ = 0;
};

}  // namespace

void partClashes(LayoutState& state) {
  for (int part = 0; part < state.partCount; ++part)
    for (int axis = 0; axis < AXES; ++axis) state.placeAxis(axis, part);
  ClashParter(state).run();
}

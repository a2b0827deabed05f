// The grid layout: the exits honoured as order constraints, the grid spread where rooms clash,
// and the exits judged straight or not.
//
// Each honoured exit is a set of constraints on the rooms' coordinates: an east exit keeps y
// and the level and asks for a larger x; up keeps x and y and asks for a higher level. An exit
// is honoured only if its constraints agree with those already taken: no cycle in an order, no
// two rooms forced into one cell, and no second room on a side of a room that a link already
// holds. Links may grow longer than one cell, so loops whose sides differ in length still
// stand straight.
//
// Each axis of each part is then placed from its orders. Two rooms in one cell, or a room on a
// straight link between its ends, are parted by one more order between two classes that had
// none, which is the grid spreading by a row or column. Of the ways to part them, the one
// taken lengthens the fewest links when the classes tied to one of them by one-cell links move
// on by a step; the clashes are parted in rounds, and each round places the changed axes anew.
// The parts are packed into one picture last.
#include "map/grid_layout.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "map/axis_order.h"
#include "map/axis_placement.h"
#include "map/block_sliding.h"
#include "map/compaction.h"
#include "map/part_packing.h"
#include "map/reach.h"
#include "map/room_sets.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct Exit {
  int32_t room, target;
  int d;
  bool twoWay;
};

class Builder {
 public:
  Builder(const RoomTable& rooms, const bool defined[MAX_ROOMS])
      : rooms_(rooms),
        defined_(defined),
        graph_(rooms, defined),
        compactor_(rooms),
        slider_(rooms) {
    for (auto& sides : side_) std::fill(std::begin(sides), std::end(sides), -1);
  }

  GridLayout run() {
    collectExits();
    for (const Exit& exit : exits_) honourIfConsistent(exit);
    findParts();
    for (int part = 0; part < partCount_; ++part)
      for (int axis = 0; axis < AXES; ++axis) placeAxis(axis, part);
    spreadUntilClear();
    for (const std::vector<int32_t>& part : partRooms_) compactor_.compact(part, coord_);
    releaseStretchingStairs();
    if (detachCrossingLeaves()) {
      for (const std::vector<int32_t>& part : partRooms_) compactor_.compact(part, coord_);
    }
    attachDetached();
    for (const std::vector<int32_t>& part : partRooms_) slider_.slide(part, coord_);
    GridLayout layout;
    pack(layout);
    judgeExits(layout);
    return layout;
  }

 private:
  // The exits between two distinct defined rooms, in the order in which they are honoured.
  void collectExits() {
    // How near each room is to the start: first the walk from room 0, in the order a builder
    // walking the zone meets the rooms (so that of two exits that disagree, the one met later
    // is the one the map bends); then the rooms that only lead into the walked ones; then each
    // part that no walk reaches, from its lowest room.
    Walk walk;
    if (defined_[0]) {
      walk.meet(0, 0);
      walk.extend(graph_, false);
      for (const int32_t r : walk.order) reached_[r] = true;
      walk.extend(graph_, true);
    }
    for (int32_t start = 0; start < MAX_ROOMS; ++start) {
      if (!defined_[start] || walk.steps[start] >= 0) continue;
      const std::size_t from = walk.order.size();
      walk.meet(start, MAX_ROOMS);
      walk.extend(graph_, true, from);
    }
    const int* depth = walk.steps;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!defined_[r]) continue;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const int32_t target = rooms_[r].*DIRECTIONS[d].exit;
        if (!isValidRoom(target) || !defined_[target] || target == r) continue;
        const bool twoWay = rooms_[target].*oppositeOf(DIRECTIONS[d]).exit == r;
        exits_.push_back({r, target, d, twoWay});
      }
    }
    // Two-way pairs before one-way exits, the four ways on a level before up and down, then
    // the exits nearest the start: a pair by its nearer room, a one-way exit by its own.
    const auto rank = [&](const Exit& e) {
      const int kind = (e.twoWay ? 0 : 2) + (isVertical(DIRECTIONS[e.d]) ? 1 : 0);
      const int near = e.twoWay ? std::min(depth[e.room], depth[e.target]) : depth[e.room];
      return std::make_tuple(kind, near, std::max(depth[e.room], depth[e.target]), e.room, e.d);
    };
    std::stable_sort(exits_.begin(), exits_.end(),
                     [&](const Exit& a, const Exit& b) { return rank(a) < rank(b); });
  }

  void honourIfConsistent(const Exit& exit) {
    const DirectionInfo& d = DIRECTIONS[exit.d];
    const int along = axisOf(d);
    const int32_t lo = signOf(d) > 0 ? exit.room : exit.target;
    const int32_t hi = signOf(d) > 0 ? exit.target : exit.room;
    // On a level, a room has one neighbour on each side: a second room there would stand on
    // the first one's link.
    const int back = static_cast<int>(d.opposite);
    // The second exit of a two-way pair asks for what the first one was granted.
    if (exit.twoWay && honoured_[exit.target][back]) {
      honoured_[exit.room][exit.d] = true;
      return;
    }
    if (!isVertical(d) && (side_[exit.room][exit.d] != exit.target) &&
        (side_[exit.room][exit.d] >= 0 || side_[exit.target][back] >= 0))
      return;
    AxisClasses& line = axes_[along];
    if (line.find(lo) == line.find(hi) || line.reaches(hi, lo)) return;
    for (int axis = 0; axis < AXES; ++axis) {
      if (axis == along) continue;
      const AxisClasses& other = axes_[axis];
      if (other.find(lo) == other.find(hi)) continue;
      if (other.reaches(lo, hi) || other.reaches(hi, lo)) return;
    }
    if (forcesTwoIntoOneCell(exit.room, exit.target, along)) return;
    line.addOrder(lo, hi, 1);
    for (int axis = 0; axis < AXES; ++axis)
      if (axis != along) axes_[axis].unite(lo, hi);
    honoured_[exit.room][exit.d] = true;
    // A second stair between rooms already joined may stretch one level to match the other.
    if (isVertical(d) && joined_.find(exit.room) == joined_.find(exit.target))
      secondStairs_.push_back({exit.room, exit.target, exit.d});
    joined_.unite(exit.room, exit.target);
    if (!isVertical(d)) {
      side_[exit.room][exit.d] = exit.target;
      side_[exit.target][back] = exit.room;
    }
  }

  // True when sharing the other two coordinates would leave two rooms with all three classes
  // alike. Such two rooms are both in the classes being joined: one of them changes class,
  // and the other shares the joined class with it.
  bool forcesTwoIntoOneCell(int32_t a, int32_t b, int along) const {
    int32_t rootA[AXES], rootB[AXES];
    for (int axis = 0; axis < AXES; ++axis) {
      rootA[axis] = axes_[axis].find(a);
      rootB[axis] = axes_[axis].find(b);
    }
    std::vector<int32_t>& keys = keyScratch_;
    keys.clear();
    ++keyStamp_;
    for (int axis = 0; axis < AXES; ++axis) {
      if (axis == along) continue;
      for (const int32_t root : {rootA[axis], rootB[axis]}) {
        for (const int32_t r : axes_[axis].members(root)) {
          if (keyMark_[r] == keyStamp_) continue;
          keyMark_[r] = keyStamp_;
          int32_t key = 0;
          for (int other = 0; other < AXES; ++other) {
            int32_t c = axes_[other].find(r);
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
    std::fill(std::begin(part_), std::end(part_), -1);
    for (int32_t start = 0; start < MAX_ROOMS; ++start) {
      if (!defined_[start] || part_[start] >= 0) continue;
      std::vector<int32_t> todo = {start};
      part_[start] = partCount_;
      partRooms_.push_back({});
      while (!todo.empty()) {
        const int32_t r = todo.back();
        todo.pop_back();
        partRooms_.back().push_back(r);
        for (const int32_t other : joined(r)) {
          if (part_[other] >= 0) continue;
          part_[other] = partCount_;
          todo.push_back(other);
        }
      }
      std::sort(partRooms_.back().begin(), partRooms_.back().end());
      ++partCount_;
    }
  }

  std::vector<int32_t> joined(int32_t room) const {
    std::vector<int32_t> out;
    for (int d = 0; d < DIRECTION_COUNT; ++d)
      if (honoured_[room][d]) out.push_back(rooms_[room].*DIRECTIONS[d].exit);
    for (const int32_t other : graph_.entriesOf(room)) {
      for (int d = 0; d < DIRECTION_COUNT; ++d)
        if (honoured_[other][d] && rooms_[other].*DIRECTIONS[d].exit == room) out.push_back(other);
    }
    return out;
  }

  void placeAxis(int axis, int part) {
    placer_.place(axes_[axis], partRooms_[at(part)], coord_[axis], detached_);
  }

  // The parts, each in its own frame, packed into the picture.
  void pack(GridLayout& layout) const {
    std::vector<LaidOutPart> parts(partRooms_.size());
    GridCell cells[MAX_ROOMS];
    for (std::size_t i = 0; i < parts.size(); ++i) {
      parts[i].rooms = partRooms_[i];
      for (const int32_t r : partRooms_[i]) {
        cells[r] = cellOf(r);
        parts[i].reached = parts[i].reached || reached_[r];
      }
    }
    packParts(parts, cells, layout);
  }

  GridCell cellOf(int32_t room) const {
    return {coord_[AXIS_X][room], coord_[AXIS_Y][room], coord_[AXIS_LEVEL][room]};
  }

  static int64_t cellKey(int part, const GridCell& cell) {
    // Coordinates stay within the number of rooms, well inside 16 bits.
    const auto field = [](int v) { return static_cast<int64_t>(v + 0x8000) & 0xFFFF; };
    return (static_cast<int64_t>(part) << 48) | (field(cell.level) << 32) | (field(cell.y) << 16) |
           field(cell.x);
  }

  // Two rooms in one cell, or a room on a straight link between its ends: the rooms to part.
  struct Clash {
    int32_t a = -1, b = -1;  // two rooms in one cell
    int32_t inside = -1;     // or a room inside the link
    int32_t linkRoom = -1;   // from this room
    int linkDirection = 0;   // in this direction
  };

  // Every two rooms in one cell; when there are none, every room on a straight link.
  std::vector<Clash> findClashes() const {
    std::vector<Clash> clashes;
    // The rooms by cell, sorted: two in one cell stand side by side.
    std::vector<std::pair<int64_t, int32_t>>& occupant = occupantScratch_;
    occupant.clear();
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (defined_[r] && !detached_[r]) occupant.push_back({cellKey(part_[r], cellOf(r)), r});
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
      if (!defined_[r] || detached_[r]) continue;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        if (!honoured_[r][d] || isVertical(DIRECTIONS[d]) || stuck_[r][d]) continue;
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
    const GridCell from = cellOf(room), to = cellOf(rooms_[room].*info.exit);
    GridCell at = from;
    for (;;) {
      at.x += info.dx;
      at.y += info.dy;
      if ((at.x == to.x && at.y == to.y) || std::abs(at.x - from.x) > MAX_ROOMS ||
          std::abs(at.y - from.y) > MAX_ROOMS)
        return -1;
      const int64_t key = cellKey(part_[room], at);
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
            clash.a >= 0 ? clash.b : rooms_[clash.linkRoom].*DIRECTIONS[clash.linkDirection].exit;
        const int32_t first = clash.a >= 0 ? clash.a : clash.inside;
        if (involved[first] || involved[end] || (clash.a < 0 && involved[clash.linkRoom])) continue;
        Option best{0, 0, 0};
        if (!bestParting(clash, best)) {
          if (clash.a < 0) stuck_[clash.linkRoom][clash.linkDirection] = true;
          continue;
        }
        axes_[best.axis].addOrder(best.lo, best.hi, 0);
        ordered_[best.axis] = true;
        involved[first] = involved[end] = true;
        if (clash.a < 0) involved[clash.linkRoom] = true;
        const std::pair<int, int> axisPart{best.axis, part_[first]};
        if (std::find(changed.begin(), changed.end(), axisPart) == changed.end())
          changed.push_back(axisPart);
      }
      for (const auto& [axis, part] : changed) placeAxis(axis, part);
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
      if (honoured_[room][d] && (signOf(info) < 0) == lowSide) return true;
      const int32_t from = rooms_[room].*oppositeOf(info).exit;
      if (isValidRoom(from) && honoured_[from][d] && rooms_[from].*info.exit == room &&
          (signOf(info) > 0) == lowSide)
        return true;
    }
    return false;
  }

  // The one room that honoured links join `room` to, or -1 when they join it to none or to
  // several.
  int32_t anchorOf(int32_t room) const {
    int32_t anchor = -1;
    for (const int32_t other : joined(room)) {
      if (anchor >= 0 && other != anchor) return -1;
      anchor = other;
    }
    return anchor;
  }

  // A second stair between two levels that makes links on one of them longer than they need
  // be is let go: the stair is then out of line, unless the levels agree all the same.
  void releaseStretchingStairs() {
    for (const StairLink& stair : secondStairs_) {
      const std::vector<int32_t>& members = partRooms_[at(part_[stair.room])];
      const int before = compactor_.drawnExcess(members, coord_);
      if (before < 2) continue;
      int saved[AXES][MAX_ROOMS];
      for (int axis = 0; axis < AXES; ++axis)
        for (const int32_t r : members) saved[axis][r] = coord_[axis][r];
      const std::vector<CompactedLink> released = {{stair.room, stair.target}};
      const int after = compactor_.compact(members, coord_, &released);
      if (before - after >= 2) continue;
      for (int axis = 0; axis < AXES; ++axis)
        for (const int32_t r : members) coord_[axis][r] = saved[axis][r];
    }
  }

  // Takes off the grid each room of one link whose link is longer than one cell and crosses
  // another: beside its neighbour, out of line, it reads better than a long link that seems to
  // meet others. True when it took any.
  bool detachCrossingLeaves() {
    struct Span {
      int32_t a, b;
      int lo, hi, at, level, part;
    };
    std::vector<Span> rows, columns;  // straight links along x, and along y
    for (const std::vector<int32_t>& members : partRooms_) {
      for (const int32_t r : members) {
        for (int d = 0; d < DIRECTION_COUNT; ++d) {
          const DirectionInfo& info = DIRECTIONS[d];
          const int32_t t = rooms_[r].*info.exit;
          if (isVertical(info) || signOf(info) < 0 || !isValidRoom(t) || !defined_[t] ||
              detached_[t] || t == r || part_[t] != part_[r] || !honoured_[r][d])
            continue;
          const GridCell from = cellOf(r), to = cellOf(t);
          const int along = axisOf(info);
          Span span{r,
                    t,
                    along == AXIS_X ? from.x : from.y,
                    along == AXIS_X ? to.x : to.y,
                    along == AXIS_X ? from.y : from.x,
                    from.level,
                    part_[r]};
          if (span.hi - span.lo < 2) continue;
          (along == AXIS_X ? rows : columns).push_back(span);
        }
      }
    }
    bool any = false;
    for (const Span& row : rows) {
      for (const Span& column : columns) {
        if (row.part != column.part || row.level != column.level || column.at <= row.lo ||
            column.at >= row.hi || row.at <= column.lo || row.at >= column.hi)
          continue;
        for (const Span* link : {&row, &column}) {
          for (const int32_t end : {link->a, link->b}) {
            const int32_t other = end == link->a ? link->b : link->a;
            if (end == 0 || detached_[end] || detached_[other] || anchorOf(end) != other) continue;
            detach(end);
            any = true;
            break;
          }
        }
      }
    }
    return any;
  }

  // Takes `leaf` off the grid, its links no longer honoured, until it is set beside its anchor.
  void detach(int32_t leaf) {
    const int32_t anchor = anchorOf(leaf);
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      if (rooms_[leaf].*DIRECTIONS[d].exit == anchor) honoured_[leaf][d] = false;
      if (rooms_[anchor].*DIRECTIONS[d].exit == leaf) honoured_[anchor][d] = false;
    }
    detached_[leaf] = true;
    anchor_[leaf] = anchor;
    detachedOrder_.push_back(leaf);
    std::vector<int32_t>& members = partRooms_[at(part_[leaf])];
    members.erase(std::find(members.begin(), members.end(), leaf));
  }

  // Sets each detached room in a free cell as near as may be to where its link points from its
  // anchor: there, when the cell is free, so that the link stands straight again.
  void attachDetached() {
    for (const int32_t leaf : detachedOrder_) {
      const int32_t anchor = anchor_[leaf];
      std::vector<int32_t>& members = partRooms_[at(part_[leaf])];
      // The way from the anchor to the leaf.
      int way = -1;
      for (int d = 0; d < DIRECTION_COUNT && way < 0; ++d)
        if (rooms_[anchor].*DIRECTIONS[d].exit == leaf) way = d;
      for (int d = 0; d < DIRECTION_COUNT && way < 0; ++d)
        if (rooms_[leaf].*DIRECTIONS[d].exit == anchor)
          way = static_cast<int>(DIRECTIONS[d].opposite);
      const DirectionInfo& info = DIRECTIONS[way];
      std::unordered_map<int64_t, bool> taken;  // rooms, and the cells inside straight links
      for (const int32_t r : members) {
        taken[cellKey(0, cellOf(r))] = true;
        for (const DirectionInfo& d : DIRECTIONS) {
          const int32_t t = rooms_[r].*d.exit;
          if (isVertical(d) || !isValidRoom(t) || t == r || !defined_[t] || detached_[t] ||
              part_[t] != part_[r])
            continue;
          const GridCell from = cellOf(r), to = cellOf(t);
          const int steps = (to.x - from.x) * d.dx + (to.y - from.y) * d.dy;
          if (to.level != from.level || steps < 2 || to.x != from.x + steps * d.dx ||
              to.y != from.y + steps * d.dy)
            continue;
          for (int k = 1; k < steps; ++k)
            taken[cellKey(0, {from.x + k * d.dx, from.y + k * d.dy, from.level})] = true;
        }
      }
      const GridCell base = cellOf(anchor);
      const GridCell ideal{base.x + info.dx, base.y + info.dy, base.level + info.dlevel};
      GridCell best = ideal;
      bool found = false;
      for (int radius = 0; radius <= 3 && !found; ++radius) {
        int bestScore = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
          for (int dx = -radius; dx <= radius; ++dx) {
            if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
            const GridCell c{ideal.x + dx, ideal.y + dy, ideal.level};
            if (taken.count(cellKey(0, c)) != 0) continue;
            // Nearest to the ideal, then to the anchor.
            const int score =
                std::abs(dx) + std::abs(dy) + std::abs(c.x - base.x) + std::abs(c.y - base.y);
            if (!found || score < bestScore) {
              best = c;
              bestScore = score;
              found = true;
            }
          }
        }
      }
      if (!found) {
        // Past every room of the part in the link's direction.
        int far = 0;
        for (const int32_t r : members) far = std::max(far, coord_[axisOf(info)][r] * signOf(info));
        best = base;
        if (axisOf(info) == AXIS_X) best.x = (far + 1) * signOf(info);
        if (axisOf(info) == AXIS_Y) best.y = (far + 1) * signOf(info);
        if (axisOf(info) == AXIS_LEVEL) best.level = (far + 1) * signOf(info);
      }
      coord_[AXIS_X][leaf] = best.x;
      coord_[AXIS_Y][leaf] = best.y;
      coord_[AXIS_LEVEL][leaf] = best.level;
      members.insert(std::lower_bound(members.begin(), members.end(), leaf), leaf);
      detached_[leaf] = false;
    }
  }

  // The ways to part what clashes, and of them the one that lengthens the links least; false
  // when there is none.
  bool bestParting(const Clash& clash, Option& best) const {
    std::vector<Option> options;
    const auto offer = [&](int axis, int32_t lo, int32_t hi) {
      const AxisClasses& classes = axes_[axis];
      if (classes.find(lo) == classes.find(hi)) return;
      // While the coordinates meet every order, no order leads down them.
      if ((ordered_[axis] || coord_[axis][hi] < coord_[axis][lo]) && classes.reaches(hi, lo))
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
      const int32_t end = rooms_[clash.linkRoom].*info.exit;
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
  int shiftCost(int axis, int32_t start, bool forward) const {
    const AxisClasses& classes = axes_[axis];
    const int* c = coord_[axis];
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

  // Whether an exit from `from` in direction `info` to `to` stands straight, with no room
  // between them on its level (up and down may pass over levels).
  template <typename Occupied>
  static bool standsStraight(const GridCell& from, const GridCell& to, const DirectionInfo& info,
                             const Occupied& occupied) {
    const int dx = to.x - from.x, dy = to.y - from.y, dl = to.level - from.level;
    const int steps = info.dx * dx + info.dy * dy + info.dlevel * dl;
    if (steps <= 0 || dx != steps * info.dx || dy != steps * info.dy || dl != steps * info.dlevel)
      return false;
    if (isVertical(info)) return true;
    for (int k = 1; k < steps; ++k)
      if (occupied(GridCell{from.x + k * info.dx, from.y + k * info.dy, from.level})) return false;
    return true;
  }

  void judgeExits(GridLayout& layout) const {
    std::unordered_map<int64_t, int32_t> occupant, unfolded;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout.placed[r]) continue;
      occupant.emplace(cellKey(0, layout.cell[r]), r);
      unfolded.emplace(cellKey(part_[r], cellOf(r)), r);
    }
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout.placed[r]) continue;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const DirectionInfo& info = DIRECTIONS[d];
        const int32_t target = rooms_[r].*info.exit;
        if (!isValidRoom(target) || !layout.placed[target] || target == r) {
          if (target == r) {
            layout.contradictions.push_back(
                {r, info.direction, target, layout.cell[r], layout.cell[r]});
          }
          continue;
        }
        const GridCell& from = layout.cell[r];
        const GridCell& to = layout.cell[target];
        layout.straight[r][d] = standsStraight(
            from, to, info, [&](const GridCell& c) { return occupant.count(cellKey(0, c)) != 0; });
        if (layout.straight[r][d]) continue;
        // Straight before its part was folded: continued elsewhere on the map.
        layout.continued[r][d] =
            part_[r] == part_[target] &&
            standsStraight(cellOf(r), cellOf(target), info, [&](const GridCell& c) {
              return unfolded.count(cellKey(part_[r], c)) != 0;
            });
        if (!layout.continued[r][d])
          layout.contradictions.push_back({r, info.direction, target, from, to});
      }
    }
  }

  const RoomTable& rooms_;
  const bool* defined_;
  ExitGraph graph_;
  std::vector<Exit> exits_;
  AxisClasses axes_[AXES];
  bool honoured_[MAX_ROOMS][DIRECTION_COUNT] = {};
  bool stuck_[MAX_ROOMS][DIRECTION_COUNT] = {};  // links that no parting clears
  bool detached_[MAX_ROOMS] = {};  // rooms off the grid until they are set beside their anchor
  int32_t anchor_[MAX_ROOMS] = {};
  std::vector<int32_t> detachedOrder_;
  RoomSets joined_;  // the rooms that honoured links join
  struct StairLink {
    int32_t room, target;
    int direction;
  };
  std::vector<StairLink> secondStairs_;  // up and down between rooms that were joined already  //
                                         // what partings of a room of one link have cost so far
  int32_t side_[MAX_ROOMS][DIRECTION_COUNT];  // the room an honoured link joins there, or -1
  bool reached_[MAX_ROOMS] = {};  // by a walk from room 0 over the exits, honoured or not
  int part_[MAX_ROOMS];
  int partCount_ = 0;
  std::vector<std::vector<int32_t>> partRooms_;
  int coord_[AXES][MAX_ROOMS] = {};
  AxisPlacer placer_;
  PartCompactor compactor_;
  BlockSlider slider_;
  bool ordered_[AXES] = {};  // the axes given new orders since they were last placed
  mutable std::vector<int32_t> shiftMoved_, keyScratch_;
  mutable std::vector<std::pair<int64_t, int32_t>> occupantScratch_;
  mutable unsigned keyMark_[MAX_ROOMS] = {};
  mutable unsigned keyStamp_ = 0;
  mutable unsigned shiftMark_[MAX_ROOMS] = {};
  mutable unsigned shiftStamp_ = 0;
};

}  // namespace

GridLayout layOutGrid(const RoomTable& rooms, const bool defined[MAX_ROOMS]) {
  return Builder(rooms, defined).run();
}

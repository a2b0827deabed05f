// Shortening a part's links: the constraints that keep its picture, one axis at a time.
#include "map/compaction.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unordered_map>

#include "zone/directions.h"

namespace {

struct Link {
  int32_t room, target;
  int direction;
};

class Compactor {
 public:
  Compactor(const RoomTable& rooms, const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS])
      : rooms_(rooms), part_(part), coord_(coord) {
    for (const int32_t r : part) inPart_[r] = true;
  }

  // The exits between two rooms of the part that stand straight now, but the released ones.
  void findStraightLinks(const std::vector<CompactedLink>* released) {
    links_.clear();
    std::unordered_map<int64_t, int32_t> occupant;
    for (const int32_t r : part_)
      occupant.emplace(key(coord_[AXIS_X][r], coord_[AXIS_Y][r], coord_[AXIS_LEVEL][r]), r);
    for (const int32_t r : part_) {
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const DirectionInfo& info = DIRECTIONS[d];
        const int32_t t = rooms_[r].*info.exit;
        if (!isValidRoom(t) || !inPart_[t] || t == r) continue;
        if (released != nullptr &&
            std::any_of(released->begin(), released->end(), [&](const CompactedLink& l) {
              return (l.room == r && l.target == t) || (l.room == t && l.target == r);
            }))
          continue;
        const int dx = coord_[AXIS_X][t] - coord_[AXIS_X][r],
                  dy = coord_[AXIS_Y][t] - coord_[AXIS_Y][r];
        const int dl = coord_[AXIS_LEVEL][t] - coord_[AXIS_LEVEL][r];
        const int steps = info.dx * dx + info.dy * dy + info.dlevel * dl;
        if (steps <= 0 || dx != steps * info.dx || dy != steps * info.dy ||
            dl != steps * info.dlevel)
          continue;
        bool clear = true;
        for (int k = 1; k < steps && clear && !isVertical(info); ++k)
          clear = occupant.count(key(coord_[AXIS_X][r] + k * info.dx,
                                     coord_[AXIS_Y][r] + k * info.dy, coord_[AXIS_LEVEL][r])) == 0;
        if (clear) links_.push_back({r, t, d});
      }
    }
  }

  // How many cells longer than one the straight links are drawn, all together: a map draws
  // each level with only the columns and rows that hold a room of that level.
  int drawnExcess() const {
    std::map<int, std::vector<int>> taken[2];  // by level: the x, and the y, of its rooms
    for (const int32_t r : part_) {
      taken[0][coord_[AXIS_LEVEL][r]].push_back(coord_[AXIS_X][r]);
      taken[1][coord_[AXIS_LEVEL][r]].push_back(coord_[AXIS_Y][r]);
    }
    for (auto& byLevel : taken) {
      for (auto& [level, values] : byLevel) {
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
      }
    }
    int total = 0;
    for (const Link& link : links_) {
      const DirectionInfo& info = DIRECTIONS[link.direction];
      if (isVertical(info)) continue;
      const int axis = axisOf(info);
      const std::vector<int>& values =
          taken[axis == AXIS_X ? 0 : 1].at(coord_[AXIS_LEVEL][link.room]);
      const int lo = std::min(coord_[axis][link.room], coord_[axis][link.target]);
      const int hi = std::max(coord_[axis][link.room], coord_[axis][link.target]);
      total += static_cast<int>(std::lower_bound(values.begin(), values.end(), hi) -
                                std::upper_bound(values.begin(), values.end(), lo));
    }
    return total;
  }

  // Places `axis` (x or y) again.
  void compact(int axis, AxisPlacer& placer) {
    const int across = axis == AXIS_X ? AXIS_Y : AXIS_X;
    AxisClasses classes;
    const auto alongAxis = [&](const DirectionInfo& info) { return axisOf(info) == axis; };
    // Straight links the other ways keep their rooms on one line of this axis.
    for (const Link& link : links_)
      if (!alongAxis(DIRECTIONS[link.direction])) classes.unite(link.room, link.target);
    // The rooms of each line along the axis keep their order; a link between two neighbours on
    // it is an order to keep short.
    std::vector<std::tuple<int, int, int, int32_t>> lines;  // level, across, along, room
    for (const int32_t r : part_)
      lines.emplace_back(coord_[AXIS_LEVEL][r], coord_[across][r], coord_[axis][r], r);
    std::sort(lines.begin(), lines.end());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const auto& [level, line, at, room] = lines[i];
      const auto& [prevLevel, prevLine, prevAt, prev] = lines[i - 1];
      if (level != prevLevel || line != prevLine) continue;
      classes.addOrder(prev, room, linked(prev, room) ? 1 : 0);
    }
    // A straight link across the axis keeps every room beside it, between its ends, on its side.
    for (const Link& link : links_) {
      const DirectionInfo& info = DIRECTIONS[link.direction];
      if (isVertical(info) || alongAxis(info)) continue;
      const int lo = std::min(coord_[across][link.room], coord_[across][link.target]);
      const int hi = std::max(coord_[across][link.room], coord_[across][link.target]);
      if (hi - lo < 2) continue;
      const int at = coord_[axis][link.room];
      for (const int32_t q : part_) {
        if (coord_[AXIS_LEVEL][q] != coord_[AXIS_LEVEL][link.room] || coord_[across][q] <= lo ||
            coord_[across][q] >= hi)
          continue;
        if (coord_[axis][q] < at) {
          classes.addOrder(q, link.room, 0);
        } else {
          classes.addOrder(link.room, q, 0);
        }
      }
    }
    placer.place(classes, part_, coord_[axis]);
  }

 private:
  static int64_t key(int x, int y, int level) {
    const auto field = [](int v) { return static_cast<int64_t>(v + 0x8000) & 0xFFFF; };
    return (field(level) << 32) | (field(y) << 16) | field(x);
  }

  bool linked(int32_t a, int32_t b) const {
    return std::any_of(links_.begin(), links_.end(), [&](const Link& l) {
      return (l.room == a && l.target == b) || (l.room == b && l.target == a);
    });
  }

  const RoomTable& rooms_;
  const std::vector<int32_t>& part_;
  int (*coord_)[MAX_ROOMS];
  bool inPart_[MAX_ROOMS] = {};
  std::vector<Link> links_;
};

}  // namespace

int compactPart(const RoomTable& rooms, const std::vector<int32_t>& part,
                int coord[AXES][MAX_ROOMS], AxisPlacer& placer,
                const std::vector<CompactedLink>* released) {
  Compactor compactor(rooms, part, coord);
  for (int round = 0; round < 2; ++round) {
    for (const int axis : {AXIS_X, AXIS_Y}) {
      compactor.findStraightLinks(released);
      compactor.compact(axis, placer);
    }
  }
  compactor.findStraightLinks(nullptr);
  return compactor.drawnExcess();
}

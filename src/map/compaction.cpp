// Shortening a part's links: the constraints that keep its picture, one axis at a time.
#include "map/compaction.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "zone/directions.h"

namespace {

int64_t cellKey(int x, int y, int level) {
  const auto field = [](int v) { return static_cast<int64_t>(v + 0x8000) & 0xFFFF; };
  return (field(level) << 32) | (field(y) << 16) | field(x);
}

}  // namespace

void PartCompactor::start(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]) {
  for (const int32_t r : marked_) inPart_[r] = false;
  marked_ = part;
  part_ = &part;
  coord_ = coord;
  for (const int32_t r : part) inPart_[r] = true;
}

// The exits between two rooms of the part that stand straight now, but the released ones.
void PartCompactor::findStraightLinks(const std::vector<CompactedLink>* released) {
  const std::vector<int32_t>& part = *part_;
  links_.clear();
  occupied_.clear();
  for (const int32_t r : part) {
    std::fill(std::begin(partner_[r]), std::end(partner_[r]), -1);
    occupied_.push_back(cellKey(coord_[AXIS_X][r], coord_[AXIS_Y][r], coord_[AXIS_LEVEL][r]));
  }
  std::sort(occupied_.begin(), occupied_.end());
  const auto isOccupied = [&](int x, int y, int level) {
    return std::binary_search(occupied_.begin(), occupied_.end(), cellKey(x, y, level));
  };
  for (const int32_t r : part) {
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      const int32_t t = rooms_[r].*info.exit;
      if (!isValidRoom(t) || !inPart_[t] || t == r) continue;
      if (released != nullptr &&
          std::any_of(released->begin(), released->end(), [&](const CompactedLink& l) {
            return (l.room == r && l.target == t) || (l.room == t && l.target == r);
          }))
        continue;
      const int dx = coord_[AXIS_X][t] - coord_[AXIS_X][r];
      const int dy = coord_[AXIS_Y][t] - coord_[AXIS_Y][r];
      const int dl = coord_[AXIS_LEVEL][t] - coord_[AXIS_LEVEL][r];
      const int steps = info.dx * dx + info.dy * dy + info.dlevel * dl;
      if (steps <= 0 || dx != steps * info.dx || dy != steps * info.dy || dl != steps * info.dlevel)
        continue;
      bool clear = true;
      for (int k = 1; k < steps && clear && !isVertical(info); ++k)
        clear = !isOccupied(coord_[AXIS_X][r] + k * info.dx, coord_[AXIS_Y][r] + k * info.dy,
                            coord_[AXIS_LEVEL][r]);
      if (!clear) continue;
      links_.push_back({r, t, d});
      partner_[r][d] = t;
      partner_[t][static_cast<int>(info.opposite)] = r;
    }
  }
}

// How many cells longer than one the straight links found are drawn, all together: a map
// draws each level with only the columns and rows that hold a room of that level.
int PartCompactor::excess() {
  // The taken coordinates: (0, level, x) and (1, level, y) of every room.
  taken_.clear();
  for (const int32_t r : *part_) {
    taken_.emplace_back(0, coord_[AXIS_LEVEL][r], coord_[AXIS_X][r]);
    taken_.emplace_back(1, coord_[AXIS_LEVEL][r], coord_[AXIS_Y][r]);
  }
  std::sort(taken_.begin(), taken_.end());
  taken_.erase(std::unique(taken_.begin(), taken_.end()), taken_.end());
  int total = 0;
  for (const Link& link : links_) {
    const DirectionInfo& info = DIRECTIONS[link.direction];
    if (isVertical(info)) continue;
    const int axis = axisOf(info);
    const int which = axis == AXIS_X ? 0 : 1, level = coord_[AXIS_LEVEL][link.room];
    const int lo = std::min(coord_[axis][link.room], coord_[axis][link.target]);
    const int hi = std::max(coord_[axis][link.room], coord_[axis][link.target]);
    total += static_cast<int>(
        std::lower_bound(taken_.begin(), taken_.end(), std::make_tuple(which, level, hi)) -
        std::upper_bound(taken_.begin(), taken_.end(), std::make_tuple(which, level, lo)));
  }
  return total;
}

bool PartCompactor::linked(int32_t a, int32_t b) const {
  return std::find(std::begin(partner_[a]), std::end(partner_[a]), b) != std::end(partner_[a]);
}

// Places `axis` (x or y) again.
void PartCompactor::compactAxis(int axis) {
  const std::vector<int32_t>& part = *part_;
  const int across = axis == AXIS_X ? AXIS_Y : AXIS_X;
  classes_.makeEveryRoomItsOwnClass();
  const auto alongAxis = [&](const DirectionInfo& info) { return axisOf(info) == axis; };
  // Straight links the other ways keep their rooms on one line of this axis.
  for (const Link& link : links_)
    if (!alongAxis(DIRECTIONS[link.direction])) classes_.unite(link.room, link.target);
  // The rooms of each line along the axis keep their order; a link between two neighbours on
  // it is an order to keep short.
  lines_.clear();
  for (const int32_t r : part)
    lines_.emplace_back(coord_[AXIS_LEVEL][r], coord_[across][r], coord_[axis][r], r);
  std::sort(lines_.begin(), lines_.end());
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    const auto& [level, line, at, room] = lines_[i];
    const auto& [prevLevel, prevLine, prevAt, prev] = lines_[i - 1];
    if (level != prevLevel || line != prevLine) continue;
    classes_.addOrder(prev, room, linked(prev, room) ? 1 : 0);
  }
  // A straight link across the axis keeps every room beside it, between its ends, on its side.
  for (const Link& link : links_) {
    const DirectionInfo& info = DIRECTIONS[link.direction];
    if (isVertical(info) || alongAxis(info)) continue;
    const int lo = std::min(coord_[across][link.room], coord_[across][link.target]);
    const int hi = std::max(coord_[across][link.room], coord_[across][link.target]);
    if (hi - lo < 2) continue;
    const int at = coord_[axis][link.room];
    for (const int32_t q : part) {
      if (coord_[AXIS_LEVEL][q] != coord_[AXIS_LEVEL][link.room] || coord_[across][q] <= lo ||
          coord_[across][q] >= hi)
        continue;
      if (coord_[axis][q] < at) {
        classes_.addOrder(q, link.room, 0);
      } else {
        classes_.addOrder(link.room, q, 0);
      }
    }
  }
  placer_.place(classes_, part, coord_[axis]);
}

int PartCompactor::compact(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS],
                           const std::vector<CompactedLink>* released) {
  start(part, coord);
  findStraightLinks(nullptr);
  int longer = excess();
  for (int round = 0; round < 2 && longer > 0; ++round) {
    for (const int axis : {AXIS_X, AXIS_Y}) {
      findStraightLinks(released);
      compactAxis(axis);
    }
    findStraightLinks(nullptr);
    const int shorter = excess();
    // A second round only when the first one shortened something.
    if (shorter >= longer && released == nullptr) break;
    longer = shorter;
  }
  return longer;
}

int PartCompactor::drawnExcess(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]) {
  start(part, coord);
  findStraightLinks(nullptr);
  return excess();
}

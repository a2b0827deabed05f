// Sliding a part's blocks: the moves tried, and the score that keeps or undoes each.
#include "map/block_sliding.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "zone/directions.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

int64_t cellKey(int x, int y, int level) {
  // Coordinates stay within the number of rooms, well inside 16 bits.
  const auto field = [](int v) { return static_cast<int64_t>(v + 0x8000) & 0xFFFF; };
  return (field(level) << 32) | (field(y) << 16) | field(x);
}

// Enough for the moves that untangle a maze of 200 rooms, and few enough to keep the map fast.
constexpr int MAX_TRIES = 1500;
constexpr int MAX_MOVES = 64;

}  // namespace

bool SlideScore::operator<(const SlideScore& other) const {
  return std::make_tuple(straight, -untidy, -excess) <
         std::make_tuple(other.straight, -other.untidy, -other.excess);
}

void BlockSlider::frame(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]) {
  int low[AXES], high[AXES];
  for (int axis = 0; axis < AXES; ++axis) low[axis] = high[axis] = coord[axis][part[0]];
  for (const int32_t r : part) {
    for (int axis = 0; axis < AXES; ++axis) {
      low[axis] = std::min(low[axis], coord[axis][r]);
      high[axis] = std::max(high[axis], coord[axis][r]);
    }
  }
  // A block moves next to a room of the part: the frame leaves it room to go past the edge.
  for (int axis = 0; axis < AXES; ++axis) {
    const int margin = axis == AXIS_LEVEL ? 0 : high[axis] - low[axis] + 2;
    origin_[axis] = low[axis] - margin;
    size_[axis] = high[axis] - low[axis] + 1 + 2 * margin;
  }
  cellMark_.assign(at(size_[AXIS_X]) * at(size_[AXIS_Y]) * at(size_[AXIS_LEVEL]), 0);
  takenMark_[AXIS_X].assign(at(size_[AXIS_X]) * at(size_[AXIS_LEVEL]), 0);
  takenMark_[AXIS_Y].assign(at(size_[AXIS_Y]) * at(size_[AXIS_LEVEL]), 0);
  stamp_ = 0;
}

bool BlockSlider::inFrame(int x, int y, int level) const {
  return x >= origin_[AXIS_X] && x < origin_[AXIS_X] + size_[AXIS_X] && y >= origin_[AXIS_Y] &&
         y < origin_[AXIS_Y] + size_[AXIS_Y] && level >= origin_[AXIS_LEVEL] &&
         level < origin_[AXIS_LEVEL] + size_[AXIS_LEVEL];
}

std::size_t BlockSlider::cellIndex(int x, int y, int level) const {
  return (at(level - origin_[AXIS_LEVEL]) * at(size_[AXIS_Y]) + at(y - origin_[AXIS_Y])) *
             at(size_[AXIS_X]) +
         at(x - origin_[AXIS_X]);
}

std::size_t BlockSlider::takenIndex(int axis, int level, int v) const {
  return at(level - origin_[AXIS_LEVEL]) * at(size_[axis]) + at(v - origin_[axis]);
}

void BlockSlider::fillOccupied(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]) {
  ++stamp_;
  for (const int32_t r : part) {
    const int x = coord[AXIS_X][r], y = coord[AXIS_Y][r], level = coord[AXIS_LEVEL][r];
    cellMark_[cellIndex(x, y, level)] = stamp_;
    takenMark_[AXIS_X][takenIndex(AXIS_X, level, x)] = stamp_;
    takenMark_[AXIS_Y][takenIndex(AXIS_Y, level, y)] = stamp_;
  }
}

bool BlockSlider::occupied(int x, int y, int level) const {
  return inFrame(x, y, level) && cellMark_[cellIndex(x, y, level)] == stamp_;
}

// In line with its target in its direction, with no room between them on its level.
bool BlockSlider::straight(int32_t room, int d, int32_t target,
                           const int coord[AXES][MAX_ROOMS]) const {
  const DirectionInfo& info = DIRECTIONS[d];
  const int x = coord[AXIS_X][room], y = coord[AXIS_Y][room], level = coord[AXIS_LEVEL][room];
  const int dx = coord[AXIS_X][target] - x, dy = coord[AXIS_Y][target] - y;
  const int dl = coord[AXIS_LEVEL][target] - level;
  const int steps = info.dx * dx + info.dy * dy + info.dlevel * dl;
  if (steps <= 0 || dx != steps * info.dx || dy != steps * info.dy || dl != steps * info.dlevel)
    return false;
  if (isVertical(info)) return true;
  for (int k = 1; k < steps; ++k)
    if (occupied(x + k * info.dx, y + k * info.dy, level)) return false;
  return true;
}

SlideScore BlockSlider::score(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]) {
  frame(part, coord);
  return framedScore(part, coord);
}

SlideScore BlockSlider::framedScore(const std::vector<int32_t>& part,
                                    const int coord[AXES][MAX_ROOMS]) {
  for (const int32_t r : part) inPart_[r] = true;
  fillOccupied(part, coord);
  SlideScore s;
  links_.clear();
  for (const int32_t r : part) {
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      const int32_t t = rooms_[r].*info.exit;
      if (!isValidRoom(t) || t == r || !inPart_[t] || !straight(r, d, t, coord)) continue;
      ++s.straight;
      if (isVertical(info)) continue;
      // A two-way pair is one link, drawn by its exit east or north.
      if (signOf(info) < 0 && rooms_[t].*oppositeOf(info).exit == r) continue;
      const int axis = axisOf(info), across = axis == AXIS_X ? AXIS_Y : AXIS_X;
      const int level = coord[AXIS_LEVEL][r];
      const int lo = std::min(coord[axis][r], coord[axis][t]);
      const int hi = std::max(coord[axis][r], coord[axis][t]);
      if (hi - lo < 2) continue;
      // A map draws a level with only the columns and rows that hold a room of it.
      int between = 0;
      for (int v = lo + 1; v < hi; ++v)
        between += takenMark_[at(axis)][takenIndex(axis, level, v)] == stamp_;
      if (between == 0) continue;
      ++s.untidy;
      s.excess += between;
      links_.push_back({axis, level, coord[across][r], lo, hi});
    }
  }
  for (const Link& row : links_) {
    if (row.axis != AXIS_X) continue;
    for (const Link& column : links_) {
      if (column.axis == AXIS_Y && column.level == row.level && row.lo < column.at &&
          column.at < row.hi && column.lo < row.at && row.at < column.hi)
        ++s.untidy;
    }
  }
  for (const int32_t r : part) inPart_[r] = false;
  return s;
}

void BlockSlider::findBlocks(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]) {
  for (const int32_t r : part) inPart_[r] = true;
  fillOccupied(part, coord);
  parent_.assign(MAX_ROOMS, -1);
  for (const int32_t r : part) parent_[at(r)] = r;
  const auto find = [&](int32_t r) {
    while (parent_[at(r)] != r) r = parent_[at(r)] = parent_[at(parent_[at(r)])];
    return r;
  };
  for (const int32_t r : part) {
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      const int32_t t = rooms_[r].*info.exit;
      if (!isValidRoom(t) || t == r || !inPart_[t] || !straight(r, d, t, coord)) continue;
      const int length = std::abs(coord[AXIS_X][t] - coord[AXIS_X][r]) +
                         std::abs(coord[AXIS_Y][t] - coord[AXIS_Y][r]);
      if (isVertical(info) || length == 1) parent_[at(find(r))] = find(t);
    }
  }
  // Blocks by their lowest room, as `part` is sorted.
  blocks_.clear();
  for (const int32_t r : part) block_[r] = -1;
  for (const int32_t r : part) {
    const int32_t root = find(r);
    if (block_[root] < 0) {
      block_[root] = static_cast<int>(blocks_.size());
      blocks_.emplace_back();
    }
    block_[r] = block_[root];
    blocks_[at(block_[r])].push_back(r);
  }
  for (const int32_t r : part) inPart_[r] = false;
}

// The moves worth trying for `block`: each that sets one of the block's rooms one step from a
// room outside it that an exit joins it to, in the exit's direction (or right above or below,
// for up and down), and each that shortens one of its straight links on a level.
void BlockSlider::offsetsOf(const std::vector<int32_t>& block, const int coord[AXES][MAX_ROOMS]) {
  offsets_.clear();
  const int self = block_[block[0]];
  const auto outside = [&](int32_t t) { return isValidRoom(t) && inPart_[t] && block_[t] != self; };
  for (const int32_t m : block) {
    const int mx = coord[AXIS_X][m], my = coord[AXIS_Y][m], ml = coord[AXIS_LEVEL][m];
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      for (const bool entry : {false, true}) {
        // Its exit, or the exit the other way of the room it leads to when that leads back.
        const int32_t t = rooms_[m].*(entry ? oppositeOf(info) : info).exit;
        if (!outside(t)) continue;
        if (entry && rooms_[t].*info.exit != m) continue;
        const int sign = entry ? -1 : 1;
        const int tx = coord[AXIS_X][t], ty = coord[AXIS_Y][t], tl = coord[AXIS_LEVEL][t];
        if (isVertical(info)) {
          if (tl != ml) offsets_.emplace_back(tx - mx, ty - my);
          continue;
        }
        if (tl != ml) continue;
        offsets_.emplace_back(tx - sign * info.dx - mx, ty - sign * info.dy - my);
        // Shorter, step by step, when it stands straight already.
        const int gap = (tx - mx) * info.dx * sign + (ty - my) * info.dy * sign;
        if (gap < 2 || tx - mx != gap * info.dx * sign || ty - my != gap * info.dy * sign) continue;
        for (int k = 1; k < gap - 1; ++k)
          offsets_.emplace_back(k * info.dx * sign, k * info.dy * sign);
      }
    }
  }
  std::sort(offsets_.begin(), offsets_.end());
  offsets_.erase(std::unique(offsets_.begin(), offsets_.end()), offsets_.end());
  offsets_.erase(std::remove(offsets_.begin(), offsets_.end(), std::make_pair(0, 0)),
                 offsets_.end());
}

SlideScore BlockSlider::slide(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]) {
  if (part.empty()) return {};
  SlideScore current = score(part, coord);
  int tries = 0;
  // The blocks are tried in turn by their lowest room, going on after the last one that moved
  // until a whole round of them moves none.
  int32_t after = -1;
  int unmoved = 0;
  for (int move = 0; move < MAX_MOVES && tries < MAX_TRIES; ++move) {
    if (move > 0) frame(part, coord);
    findBlocks(part, coord);
    // The cells as they stand, with the block of the room in each.
    cells_.clear();
    for (const int32_t r : part)
      cells_.push_back(
          {cellKey(coord[AXIS_X][r], coord[AXIS_Y][r], coord[AXIS_LEVEL][r]), block_[r]});
    std::sort(cells_.begin(), cells_.end());
    const std::size_t count = blocks_.size();
    std::size_t first = 0;
    while (first < count && blocks_[first][0] <= after) ++first;
    bool moved = false;
    for (std::size_t i = 0; i < count && !moved && tries < MAX_TRIES; ++i) {
      const std::size_t b = (first + i) % count;
      if (++unmoved > static_cast<int>(count)) return current;
      moved = tryMoves(part, coord, b, current, tries);
      if (moved) {
        after = blocks_[b][0];
        unmoved = 0;
      }
    }
    if (!moved) break;
  }
  return current;
}

// Tries the moves of block `b`; keeps the first that makes `current` better, and says so.
bool BlockSlider::tryMoves(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS],
                           std::size_t b, SlideScore& current, int& tries) {
  const std::vector<int32_t>& block = blocks_[b];
  for (const int32_t r : part) inPart_[r] = true;
  offsetsOf(block, coord);
  for (const int32_t r : part) inPart_[r] = false;
  for (const auto& [dx, dy] : offsets_) {
    if (++tries > MAX_TRIES) return false;
    const bool free = std::all_of(block.begin(), block.end(), [&](int32_t r) {
      const int x = coord[AXIS_X][r] + dx, y = coord[AXIS_Y][r] + dy;
      if (!inFrame(x, y, coord[AXIS_LEVEL][r])) return false;
      const int64_t key = cellKey(x, y, coord[AXIS_LEVEL][r]);
      const auto found = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(key, -1));
      return found == cells_.end() || found->first != key || found->second == static_cast<int>(b);
    });
    if (!free) continue;
    for (const int32_t r : block) {
      coord[AXIS_X][r] += dx;
      coord[AXIS_Y][r] += dy;
    }
    const SlideScore tried = framedScore(part, coord);
    if (current < tried) {
      current = tried;
      return true;
    }
    for (const int32_t r : block) {
      coord[AXIS_X][r] -= dx;
      coord[AXIS_Y][r] -= dy;
    }
  }
  return false;
}

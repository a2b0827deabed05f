// Sliding a part's blocks: the moves tried, and the score that keeps or undoes each. A move
// is judged on the exits it may change alone: those of the rooms that move, and those in line
// with their target that a room may have come to stand between or left.
#include "map/block_sliding.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "map/grid.h"
#include "zone/directions.h"

namespace {

// Enough for the moves that untangle a maze of 200 rooms, and few enough to keep the map fast.
constexpr int MAX_TRIES = 1500;
constexpr int MAX_MOVES = 64;
// A part spread wider than this over its levels (a stair that wanders across as it climbs) is
// left as it is: its frame would cost more to keep than the slides are worth.
constexpr std::size_t MAX_FRAME_CELLS = std::size_t{1} << 18;

}  // namespace

bool SlideScore::operator<(const SlideScore& other) const {
  return std::make_tuple(straight, -untidy, -excess) <
         std::make_tuple(other.straight, -other.untidy, -other.excess);
}

// The part's box, with room around it for a block to move past its edge, and the rooms
// counted in it.
bool BlockSlider::frame() {
  const std::vector<int32_t>& part = *part_;
  int low[AXES], high[AXES];
  for (int axis = 0; axis < AXES; ++axis) low[axis] = high[axis] = coord_[axis][part[0]];
  for (const int32_t r : part) {
    for (int axis = 0; axis < AXES; ++axis) {
      low[axis] = std::min(low[axis], coord_[axis][r]);
      high[axis] = std::max(high[axis], coord_[axis][r]);
    }
  }
  for (int axis = 0; axis < AXES; ++axis) {
    const int margin = axis == AXIS_LEVEL ? 0 : high[axis] - low[axis] + 2;
    origin_[axis] = low[axis] - margin;
    size_[axis] = high[axis] - low[axis] + 1 + 2 * margin;
  }
  const std::size_t cells = at(size_[AXIS_X]) * at(size_[AXIS_Y]) * at(size_[AXIS_LEVEL]);
  if (cells > MAX_FRAME_CELLS) return false;
  cellRoom_.assign(cells, 0);
  takenCount_[AXIS_X].assign(at(size_[AXIS_X]) * at(size_[AXIS_LEVEL]), 0);
  takenCount_[AXIS_Y].assign(at(size_[AXIS_Y]) * at(size_[AXIS_LEVEL]), 0);
  for (int axis = AXIS_X; axis <= AXIS_Y; ++axis) {
    lineExits_[axis].resize(takenCount_[axis].size());
    for (std::vector<int>& exits : lineExits_[axis]) exits.clear();
  }
  for (const int32_t r : part) countIntoFrame(r, 1);
  return true;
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

// Counts `room` where it stands into the frame (`delta` 1), or out of it (-1).
void BlockSlider::countIntoFrame(int32_t room, int delta) {
  const int x = coord_[AXIS_X][room], y = coord_[AXIS_Y][room], level = coord_[AXIS_LEVEL][room];
  cellRoom_[cellIndex(x, y, level)] = delta > 0 ? room + 1 : 0;
  takenCount_[AXIS_X][takenIndex(AXIS_X, level, x)] += delta;
  takenCount_[AXIS_Y][takenIndex(AXIS_Y, level, y)] += delta;
}

// How many steps in its direction the exit's target stands, or 0 when it is not in line.
int BlockSlider::stepsOf(const PartExit& exit) const {
  const DirectionInfo& info = DIRECTIONS[exit.direction];
  const int dx = coord_[AXIS_X][exit.target] - coord_[AXIS_X][exit.room];
  const int dy = coord_[AXIS_Y][exit.target] - coord_[AXIS_Y][exit.room];
  const int dl = coord_[AXIS_LEVEL][exit.target] - coord_[AXIS_LEVEL][exit.room];
  const int steps = info.dx * dx + info.dy * dy + info.dlevel * dl;
  if (steps <= 0 || dx != steps * info.dx || dy != steps * info.dy || dl != steps * info.dlevel)
    return 0;
  return steps;
}

// In line with its target in its direction, with no room between them on its level.
bool BlockSlider::straight(const PartExit& exit) const {
  const int steps = stepsOf(exit);
  const DirectionInfo& info = DIRECTIONS[exit.direction];
  if (steps == 0) return false;
  if (isVertical(info)) return true;
  const int x = coord_[AXIS_X][exit.room], y = coord_[AXIS_Y][exit.room];
  const int level = coord_[AXIS_LEVEL][exit.room];
  for (int k = 1; k < steps; ++k) {
    const int cx = x + k * info.dx, cy = y + k * info.dy;
    if (inFrame(cx, cy, level) && cellRoom_[cellIndex(cx, cy, level)] != 0) return false;
  }
  return true;
}

bool BlockSlider::start(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]) {
  part_ = &part;
  coord_ = coord;
  for (const int32_t r : part) inPart_[r] = true;
  exits_.clear();
  for (const int32_t r : part) incident_[r].clear();
  for (const int32_t r : part) {
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      const int32_t t = rooms_[r].*info.exit;
      if (!isValidRoom(t) || t == r || !inPart_[t]) continue;
      // A two-way pair is one link, drawn by its exit east or north.
      const bool drawsLink =
          !isVertical(info) && !(signOf(info) < 0 && rooms_[t].*oppositeOf(info).exit == r);
      const int e = static_cast<int>(exits_.size());
      exits_.push_back({r, t, d, drawsLink});
      incident_[r].push_back(e);
      incident_[t].push_back(e);
    }
  }
  for (const int32_t r : part) inPart_[r] = false;
  if (!frame()) return false;
  straightNow_.assign(exits_.size(), 0);
  straightTried_.assign(exits_.size(), 0);
  touchedMark_.assign(exits_.size(), 0);
  touchStamp_ = 0;
  straightNowCount_ = 0;
  inLine_.clear();
  for (std::size_t e = 0; e < exits_.size(); ++e) {
    straightNow_[e] = straightTried_[e] = straight(exits_[e]);
    straightNowCount_ += straightNow_[e];
    if (!isVertical(DIRECTIONS[exits_[e].direction]) && stepsOf(exits_[e]) >= 2)
      inLine_.push_back(static_cast<int>(e));
  }
  indexLines();
  return true;
}

// The score with the exits in `touched_` as `straightTried_` has them and `straightCount` of
// them all straight. Every link that can be drawn long is among those touched: the exits on a
// level in line with their target two or more cells off, and those of the rooms moved.
SlideScore BlockSlider::judgeTouched(int straightCount) {
  SlideScore s;
  s.straight = straightCount;
  links_.clear();
  for (const int e : touched_) {
    const PartExit& exit = exits_[at(e)];
    if (!straightTried_[at(e)] || !exit.drawsLink) continue;
    const int axis = axisOf(DIRECTIONS[exit.direction]);
    const int across = axis == AXIS_X ? AXIS_Y : AXIS_X;
    const int level = coord_[AXIS_LEVEL][exit.room];
    const int lo = std::min(coord_[axis][exit.room], coord_[axis][exit.target]);
    const int hi = std::max(coord_[axis][exit.room], coord_[axis][exit.target]);
    if (hi - lo < 2) continue;
    // A map draws a level with only the columns and rows that hold a room of it.
    int between = 0;
    for (int v = lo + 1; v < hi; ++v)
      between += takenCount_[at(axis)][takenIndex(axis, level, v)] > 0;
    if (between == 0) continue;
    ++s.untidy;
    s.excess += between;
    links_.push_back({axis, level, coord_[across][exit.room], lo, hi});
  }
  for (const Link& row : links_) {
    if (row.axis != AXIS_X) continue;
    for (const Link& column : links_) {
      if (column.axis == AXIS_Y && column.level == row.level && row.lo < column.at &&
          column.at < row.hi && column.lo < row.at && row.at < column.hi)
        ++s.untidy;
    }
  }
  return s;
}

SlideScore BlockSlider::score(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]) {
  framed_ = !part.empty() && start(part, coord);
  if (!framed_) return {};
  touched_.clear();
  for (std::size_t e = 0; e < exits_.size(); ++e) touched_.push_back(static_cast<int>(e));
  return judgeTouched(straightNowCount_);
}

// Keeps what the move tried left, and starts afresh from it.
void BlockSlider::commitTouched() {
  for (const int e : touched_) straightNow_[at(e)] = straightTried_[at(e)];
  straightNowCount_ = 0;
  inLine_.clear();
  for (std::size_t e = 0; e < exits_.size(); ++e) {
    straightNowCount_ += straightNow_[e];
    if (!isVertical(DIRECTIONS[exits_[e].direction]) && stepsOf(exits_[e]) >= 2)
      inLine_.push_back(static_cast<int>(e));
  }
  framed_ = frame();
  if (framed_) indexLines();
}

// Files each exit in line with its target two or more cells off under the row or column it
// runs along.
void BlockSlider::indexLines() {
  for (const int e : inLine_) {
    const PartExit& exit = exits_[at(e)];
    const int across = axisOf(DIRECTIONS[exit.direction]) == AXIS_X ? AXIS_Y : AXIS_X;
    lineExits_[across][takenIndex(across, coord_[AXIS_LEVEL][exit.room], coord_[across][exit.room])]
        .push_back(e);
  }
}

void BlockSlider::findBlocks() {
  const std::vector<int32_t>& part = *part_;
  joined_.makeEveryRoomItsOwnSet();
  for (std::size_t e = 0; e < exits_.size(); ++e) {
    const PartExit& exit = exits_[e];
    if (!straightNow_[e]) continue;
    if (isVertical(DIRECTIONS[exit.direction]) || stepsOf(exit) == 1)
      joined_.unite(exit.room, exit.target);
  }
  // Blocks by their lowest room, as `part` is sorted.
  blocks_.clear();
  for (const int32_t r : part) block_[r] = -1;
  for (const int32_t r : part) {
    const int32_t root = joined_.find(r);
    if (block_[root] < 0) {
      block_[root] = static_cast<int>(blocks_.size());
      blocks_.emplace_back();
    }
    block_[r] = block_[root];
    blocks_[at(block_[r])].push_back(r);
  }
  // The longer straight links between blocks, by the axis they run along.
  ties_.assign(blocks_.size(), {});
  for (std::size_t e = 0; e < exits_.size(); ++e) {
    const PartExit& exit = exits_[e];
    const int a = block_[exit.room], b = block_[exit.target];
    if (!straightNow_[e] || a == b || isVertical(DIRECTIONS[exit.direction])) continue;
    ties_[at(a)].push_back({b, axisOf(DIRECTIONS[exit.direction])});
    ties_[at(b)].push_back({a, axisOf(DIRECTIONS[exit.direction])});
  }
}

// The moves worth trying for block `b`: each that sets one of its rooms one step from a room
// outside it that an exit joins it to, in the exit's direction (or right above or below, for up
// and down), and each that shortens one of its straight links on a level.
void BlockSlider::offsetsOf(std::size_t b) {
  offsets_.clear();
  for (const int32_t m : blocks_[b]) {
    for (const int e : incident_[m]) {
      const PartExit& exit = exits_[at(e)];
      const bool own = exit.room == m;
      const int32_t t = own ? exit.target : exit.room;
      if (block_[t] == static_cast<int>(b)) continue;
      const DirectionInfo& info = DIRECTIONS[exit.direction];
      // The way from `m` to `t`.
      const int sign = own ? 1 : -1;
      const int mx = coord_[AXIS_X][m], my = coord_[AXIS_Y][m], ml = coord_[AXIS_LEVEL][m];
      const int tx = coord_[AXIS_X][t], ty = coord_[AXIS_Y][t], tl = coord_[AXIS_LEVEL][t];
      if (isVertical(info)) {
        if (tl != ml) offsets_.emplace_back(tx - mx, ty - my);
        continue;
      }
      if (tl != ml) continue;
      offsets_.emplace_back(tx - sign * info.dx - mx, ty - sign * info.dy - my);
      // Shorter, step by step, when it stands straight already.
      if (!straightNow_[at(e)]) continue;
      const int gap = stepsOf(exit);
      for (int k = 1; k < gap - 1; ++k)
        offsets_.emplace_back(k * info.dx * sign, k * info.dy * sign);
    }
  }
  std::sort(offsets_.begin(), offsets_.end());
  offsets_.erase(std::unique(offsets_.begin(), offsets_.end()), offsets_.end());
  offsets_.erase(std::remove(offsets_.begin(), offsets_.end(), std::make_pair(0, 0)),
                 offsets_.end());
}

// The rooms that move with block `b` by (dx, dy): its own, and for a move along one axis when
// `withTies`, those of the blocks that straight links across that axis tie to it, which keeps
// them straight.
void BlockSlider::gatherGroup(std::size_t b, int dx, int dy, bool withTies) {
  inGroup_.assign(blocks_.size(), 0);
  std::vector<int>& todo = groupBlocks_;
  todo.assign(1, static_cast<int>(b));
  inGroup_[b] = 1;
  const int across = dx != 0 ? AXIS_Y : AXIS_X;
  for (std::size_t i = 0; i < todo.size() && withTies && (dx == 0 || dy == 0); ++i) {
    for (const auto& [other, axis] : ties_[at(todo[i])]) {
      if (axis != across || inGroup_[at(other)]) continue;
      inGroup_[at(other)] = 1;
      todo.push_back(other);
    }
  }
  group_.clear();
  for (const int block : todo)
    group_.insert(group_.end(), blocks_[at(block)].begin(), blocks_[at(block)].end());
}

// Tries the moves of block `b`; keeps the first that makes `current` better, and says so.
bool BlockSlider::tryMoves(std::size_t b, SlideScore& current, int& tries) {
  offsetsOf(b);
  for (const std::pair<int, int>& offset : offsets_) {
    const int dx = offset.first, dy = offset.second;
    for (const bool withTies : {false, true}) {
      gatherGroup(b, dx, dy, withTies);
      if (withTies && group_.size() == blocks_[b].size()) continue;
      if (++tries > MAX_TRIES) return false;
      const auto moveGroup = [&](int sign) {
        for (const int32_t r : group_) countIntoFrame(r, -1);
        for (const int32_t r : group_) {
          coord_[AXIS_X][r] += sign * dx;
          coord_[AXIS_Y][r] += sign * dy;
        }
      };
      const auto countGroup = [&]() {
        for (const int32_t r : group_) countIntoFrame(r, 1);
      };
      // Free when each room comes to a cell that is empty or that a room of the group leaves.
      const bool free = std::all_of(group_.begin(), group_.end(), [&](int32_t r) {
        const int x = coord_[AXIS_X][r] + dx, y = coord_[AXIS_Y][r] + dy;
        const int level = coord_[AXIS_LEVEL][r];
        if (!inFrame(x, y, level)) return false;
        const int32_t there = cellRoom_[cellIndex(x, y, level)] - 1;
        return there < 0 || inGroup_[at(block_[there])];
      });
      if (!free) continue;
      // The exits that the move may change: those of the rooms that move, and those in line
      // with their target along a row or column that a room leaves or comes to.
      ++touchStamp_;
      touched_.clear();
      const auto touch = [&](int e) {
        if (touchedMark_[at(e)] == touchStamp_) return;
        touchedMark_[at(e)] = touchStamp_;
        touched_.push_back(e);
      };
      const auto touchLines = [&]() {
        for (const int32_t r : group_) {
          for (int axis = AXIS_X; axis <= AXIS_Y; ++axis) {
            const int level = coord_[AXIS_LEVEL][r];
            for (const int e : lineExits_[axis][takenIndex(axis, level, coord_[axis][r])]) touch(e);
          }
        }
      };
      for (const int32_t r : group_)
        for (const int e : incident_[r]) touch(e);
      touchLines();
      moveGroup(1);
      countGroup();
      touchLines();
      int straightCount = straightNowCount_;
      for (const int e : touched_) {
        straightTried_[at(e)] = straight(exits_[at(e)]);
        straightCount += straightTried_[at(e)] - straightNow_[at(e)];
      }
      // Fewer straight exits lose whatever else the move does.
      if (straightCount >= current.straight) {
        // Every link that may be drawn long is judged: those in line, as well.
        for (const int e : inLine_) touch(e);
        const SlideScore tried = judgeTouched(straightCount);
        if (current < tried) {
          current = tried;
          commitTouched();
          return true;
        }
      }
      for (const int e : touched_) straightTried_[at(e)] = straightNow_[at(e)];
      moveGroup(-1);
      countGroup();
    }
  }
  return false;
}

SlideScore BlockSlider::slide(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]) {
  SlideScore current = score(part, coord);
  int tries = 0;
  // The blocks are tried in turn by their lowest room, going on after the last one that moved
  // until a whole round of them moves none.
  int32_t after = -1;
  for (int move = 0; move < MAX_MOVES && tries < MAX_TRIES && framed_; ++move) {
    findBlocks();
    const std::size_t count = blocks_.size();
    std::size_t first = 0;
    while (first < count && blocks_[first][0] <= after) ++first;
    bool moved = false;
    for (std::size_t i = 0; i < count && !moved && tries < MAX_TRIES; ++i) {
      const std::size_t b = (first + i) % count;
      moved = tryMoves(b, current, tries);
      if (moved) after = blocks_[b][0];
    }
    if (!moved) break;
  }
  return current;
}

// The layout's third stage: a second stair that stretches a level let go, and rooms of one
// link whose long link crosses another taken off the grid and set again beside their anchor.
#include "map/stairs_and_leaves.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

// Takes `leaf` off the grid, its links no longer honoured, until it is set beside its anchor.
void detach(LayoutState& state, int32_t leaf) {
  const int32_t anchor = state.anchorOf(leaf);
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    if (state.rooms[leaf].*DIRECTIONS[d].exit == anchor) state.honoured[leaf][d] = false;
    if (state.rooms[anchor].*DIRECTIONS[d].exit == leaf) state.honoured[anchor][d] = false;
  }
  state.detached[leaf] = true;
  state.anchor[leaf] = anchor;
  state.detachedOrder.push_back(leaf);
  std::vector<int32_t>& members = state.partRooms[at(state.part[leaf])];
  members.erase(std::find(members.begin(), members.end(), leaf));
}

}  // namespace

// A second stair between two levels that makes links on one of them longer than they need
// be is let go: the stair is then out of line, unless the levels agree all the same.
void releaseStretchingStairs(LayoutState& state, PartCompactor& compactor) {
  for (const StairLink& stair : state.secondStairs) {
    const std::vector<int32_t>& members = state.partRooms[at(state.part[stair.room])];
    const int before = compactor.drawnExcess(members, state.coord);
    if (before < 2) continue;
    int saved[AXES][MAX_ROOMS];
    for (int axis = 0; axis < AXES; ++axis)
      for (const int32_t r : members) saved[axis][r] = state.coord[axis][r];
    const std::vector<CompactedLink> released = {{stair.room, stair.target}};
    const int after = compactor.compact(members, state.coord, &released);
    if (before - after >= 2) continue;
    for (int axis = 0; axis < AXES; ++axis)
      for (const int32_t r : members) state.coord[axis][r] = saved[axis][r];
  }
}

// Takes off the grid each room of one link whose link is longer than one cell and crosses
// another: beside its neighbour, out of line, it reads better than a long link that seems to
// meet others. True when it took any.
bool detachCrossingLeaves(LayoutState& state) {
  struct Span {
    int32_t a, b;
    int lo, hi, at, level, part;
  };
  std::vector<Span> rows, columns;  // straight links along x, and along y
  for (const std::vector<int32_t>& members : state.partRooms) {
    for (const int32_t r : members) {
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const DirectionInfo& info = DIRECTIONS[d];
        const int32_t t = state.rooms[r].*info.exit;
        if (isVertical(info) || signOf(info) < 0 || !isValidRoom(t) || !state.defined[t] ||
            state.detached[t] || t == r || state.part[t] != state.part[r] || !state.honoured[r][d])
          continue;
        const GridCell from = state.cellOf(r), to = state.cellOf(t);
        const int along = axisOf(info);
        Span span{r,
                  t,
                  along == AXIS_X ? from.x : from.y,
                  along == AXIS_X ? to.x : to.y,
                  along == AXIS_X ? from.y : from.x,
                  from.level,
                  state.part[r]};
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
          if (end == 0 || state.detached[end] || state.detached[other] ||
              state.anchorOf(end) != other)
            continue;
          detach(state, end);
          any = true;
          break;
        }
      }
    }
  }
  return any;
}

// Sets each detached room in a free cell as near as may be to where its link points from its
// anchor: there, when the cell is free, so that the link stands straight again.
void attachDetached(LayoutState& state) {
  for (const int32_t leaf : state.detachedOrder) {
    const int32_t anchor = state.anchor[leaf];
    std::vector<int32_t>& members = state.partRooms[at(state.part[leaf])];
    // The way from the anchor to the leaf.
    int way = -1;
    for (int d = 0; d < DIRECTION_COUNT && way < 0; ++d)
      if (state.rooms[anchor].*DIRECTIONS[d].exit == leaf) way = d;
    for (int d = 0; d < DIRECTION_COUNT && way < 0; ++d)
      if (state.rooms[leaf].*DIRECTIONS[d].exit == anchor)
        way = static_cast<int>(DIRECTIONS[d].opposite);
    const DirectionInfo& info = DIRECTIONS[way];
    std::unordered_map<int64_t, bool> taken;  // rooms, and the cells inside straight links
    for (const int32_t r : members) {
      taken[cellKey(0, state.cellOf(r))] = true;
      for (const DirectionInfo& d : DIRECTIONS) {
        const int32_t t = state.rooms[r].*d.exit;
        if (isVertical(d) || !isValidRoom(t) || t == r || !state.defined[t] || state.detached[t] ||
            state.part[t] != state.part[r])
          continue;
        const GridCell from = state.cellOf(r), to = state.cellOf(t);
        const int steps = (to.x - from.x) * d.dx + (to.y - from.y) * d.dy;
        if (to.level != from.level || steps < 2 || to.x != from.x + steps * d.dx ||
            to.y != from.y + steps * d.dy)
          continue;
        for (int k = 1; k < steps; ++k)
          taken[cellKey(0, {from.x + k * d.dx, from.y + k * d.dy, from.level})] = true;
      }
    }
    const GridCell base = state.cellOf(anchor);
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
      for (const int32_t r : members)
        far = std::max(far, state.coord[axisOf(info)][r] * signOf(info));
      best = base;
      if (axisOf(info) == AXIS_X) best.x = (far + 1) * signOf(info);
      if (axisOf(info) == AXIS_Y) best.y = (far + 1) * signOf(info);
      if (axisOf(info) == AXIS_LEVEL) best.level = (far + 1) * signOf(info);
    }
    state.coord[AXIS_X][leaf] = best.x;
    state.coord[AXIS_Y][leaf] = best.y;
    state.coord[AXIS_LEVEL][leaf] = best.level;
    members.insert(std::lower_bound(members.begin(), members.end(), leaf), leaf);
    state.detached[leaf] = false;
  }
}

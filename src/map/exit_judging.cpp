// The layout's last stage: each exit judged straight on the packed picture, continued across
// a fold, or a contradiction.
#include "map/exit_judging.h"

#include <unordered_map>

namespace {

// Whether an exit from `from` in direction `info` to `to` stands straight, with no room
// between them on its level (up and down may pass over levels).
template <typename Occupied>
bool standsStraight(const GridCell& from, const GridCell& to, const DirectionInfo& info,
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

}  // namespace

void judgeExits(const LayoutState& state, GridLayout& layout) {
  std::unordered_map<int64_t, int32_t> occupant, unfolded;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    occupant.emplace(cellKey(0, layout.cell[r]), r);
    unfolded.emplace(cellKey(state.part[r], state.cellOf(r)), r);
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      const int32_t target = state.rooms[r].*info.exit;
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
          state.part[r] == state.part[target] &&
          standsStraight(state.cellOf(r), state.cellOf(target), info, [&](const GridCell& c) {
            return unfolded.count(cellKey(state.part[r], c)) != 0;
          });
      if (!layout.continued[r][d])
        layout.contradictions.push_back({r, info.direction, target, from, to});
    }
  }
}

// The grid layout as a pipeline of stages over one shared state: the exits honoured as orders,
// the grid spread where rooms clash, each part compacted, stretching stairs let go and crossing
// leaves set beside their neighbours, blocks slid, the parts packed into one picture and the
// exits judged straight or not.
#include "map/grid_layout.h"

#include <vector>

#include "map/block_sliding.h"
#include "map/clash_parting.h"
#include "map/compaction.h"
#include "map/exit_honouring.h"
#include "map/exit_judging.h"
#include "map/layout_state.h"
#include "map/part_packing.h"
#include "map/stairs_and_leaves.h"

namespace {

// The parts, each in its own frame, packed into the picture.
void pack(const LayoutState& state, GridLayout& layout) {
  std::vector<LaidOutPart> parts(state.partRooms.size());
  GridCell cells[MAX_ROOMS];
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i].rooms = state.partRooms[i];
    for (const int32_t r : state.partRooms[i]) {
      cells[r] = state.cellOf(r);
      parts[i].reached = parts[i].reached || state.reached[r];
    }
  }
  packParts(parts, cells, layout);
}

}  // namespace

GridLayout layOutGrid(const RoomTable& rooms, const bool defined[MAX_ROOMS]) {
  LayoutState state(rooms, defined);
  PartCompactor compactor(rooms);
  BlockSlider slider(rooms);
  const auto compactEachPart = [&] {
    for (const std::vector<int32_t>& part : state.partRooms) compactor.compact(part, state.coord);
  };
  honourExits(state);
  partClashes(state);
  compactEachPart();
  releaseStretchingStairs(state, compactor);
  if (detachCrossingLeaves(state)) compactEachPart();
  attachDetached(state);
  for (const std::vector<int32_t>& part : state.partRooms) slider.slide(part, state.coord);
  GridLayout layout;
  pack(state, layout);
  judgeExits(state, layout);
  return layout;
}

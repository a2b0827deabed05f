// Which rooms a zone's exits join: one breadth-first walk, from room 0 or from any room.
#include "map/reach.h"

#include <algorithm>
#include <iterator>

#include "zone/directions.h"

// Turns the room table's exits into forward and backward lists, then walks them breadth first to
// mark reached rooms and to group the rest. A walk's `order` is both its result and its queue:
// `meet` appends a room, and `extend` reads on while the list grows. `steps` doubles as the
// visited mark, so a walk must be seeded with `meet` before `extend` can go anywhere. The graph
// keeps the pointer `defined`, not a copy, so that array must outlive it.
ExitGraph::ExitGraph(const RoomTable& rooms, const bool defined[MAX_ROOMS]) : defined_(defined) {
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!defined[r]) continue;
    for (const DirectionInfo& d : DIRECTIONS) {
      const int32_t target = rooms[r].*d.exit;
      if (!isValidRoom(target) || !defined[target] || target == r) continue;
      std::vector<int32_t>& exits = exits_[r];
      if (std::find(exits.begin(), exits.end(), target) != exits.end()) continue;
      exits.push_back(target);
      entries_[target].push_back(r);  // r grows, so each list stays in order
    }
  }
}

Walk::Walk() { std::fill(std::begin(steps), std::end(steps), -1); }

void Walk::meet(int32_t room, int stepsThere) {
  steps[room] = stepsThere;
  order.push_back(room);
}

void Walk::extend(const ExitGraph& graph, bool bothWays, std::size_t from,
                  const bool* exitsIgnored) {
  const auto ignored = [&](int32_t room) { return exitsIgnored != nullptr && exitsIgnored[room]; };
  // By index, with the size read anew each time: `meet` appends to `order` inside the loop, which
  // may move its storage.
  for (std::size_t i = from; i < order.size(); ++i) {
    const int32_t here = order[i];
    if (!ignored(here)) {
      for (const int32_t next : graph.exitsOf(here))
        if (steps[next] < 0) meet(next, steps[here] + 1);
    }
    if (!bothWays) continue;
    // An entry is an exit of `next`, so it is `next`, not `here`, that must not be ignored.
    for (const int32_t next : graph.entriesOf(here))
      if (steps[next] < 0 && !ignored(next)) meet(next, steps[here] + 1);
  }
}

void markReachedFromRoom0(const ExitGraph& graph, bool reached[MAX_ROOMS]) {
  if (!graph.isDefined(0)) return;
  Walk walk;
  walk.meet(0, 0);
  walk.extend(graph, false);
  for (const int32_t r : walk.order) reached[r] = true;
}

void markReachedFromRoomsWithExits(const ExitGraph& graph, bool reached[MAX_ROOMS]) {
  Walk walk;
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    if (graph.isDefined(r) && (r == 0 || !graph.exitsOf(r).empty())) walk.meet(r, 0);
  walk.extend(graph, false);
  for (const int32_t r : walk.order) reached[r] = true;
}

std::vector<UnreachedPart> unreachedParts(const ExitGraph& graph, const bool reached[MAX_ROOMS]) {
  std::vector<UnreachedPart> parts;
  Walk walk;
  for (int32_t start = 0; start < MAX_ROOMS; ++start) {
    if (!graph.isDefined(start) || reached[start] || walk.steps[start] >= 0) continue;
    // One walk serves every part: `steps` keeps earlier parts' rooms from being met again, and
    // `from` marks where this part begins in `order`.
    const std::size_t from = walk.order.size();
    walk.meet(start, 0);
    // A reached room's exits lead only to reached rooms: they join nothing here. A part that
    // leads into a reached room is joined through it to the others that do.
    walk.extend(graph, true, from, reached);
    UnreachedPart part;
    for (std::size_t i = from; i < walk.order.size(); ++i) {
      const int32_t r = walk.order[i];
      if (reached[r]) continue;
      part.rooms.push_back(r);
      // The graph drops exits from a room to itself, so a room entered only by its own exit counts
      // as unentered.
      if (graph.entriesOf(r).empty()) part.unentered.push_back(r);
    }
    std::sort(part.rooms.begin(), part.rooms.end());
    std::sort(part.unentered.begin(), part.unentered.end());
    parts.push_back(std::move(part));
  }
  return parts;
}

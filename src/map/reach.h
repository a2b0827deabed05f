// Which rooms a zone's exits join: the walk from room 0, and the parts of the zone it never
// reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zone/room_table.h"

// The exits between two different defined rooms, both ways round.
class ExitGraph {
 public:
  ExitGraph(const RoomTable& rooms, const bool defined[MAX_ROOMS]);

  // The rooms that the exits of `room` lead to, each once, in the order of the directions.
  const std::vector<int32_t>& exitsOf(int32_t room) const { return exits_[room]; }
  // The rooms with an exit into `room`, in increasing order.
  const std::vector<int32_t>& entriesOf(int32_t room) const { return entries_[room]; }
  bool isDefined(int32_t room) const { return defined_[room]; }

 private:
  const bool* defined_;
  std::vector<int32_t> exits_[MAX_ROOMS];
  std::vector<int32_t> entries_[MAX_ROOMS];
};

// A breadth-first walk: the rooms in the order it met them, and how many steps from where it
// started each one is (-1 for the rooms not met).
struct Walk {
  Walk();

  // Meets `room`, `steps` from where the walk starts.
  void meet(int32_t room, int steps);
  // Goes on from the rooms met, from the one met `from`-th on, through their exits, and also
  // backwards through the exits into them when `bothWays`, to every room it can meet. The
  // exits of the rooms marked in `exitsIgnored`, when given, do not count either way.
  void extend(const ExitGraph& graph, bool bothWays, std::size_t from = 0,
              const bool* exitsIgnored = nullptr);

  std::vector<int32_t> order;
  int steps[MAX_ROOMS];
};

// Marks in `reached` the defined rooms that a chain of exits from room 0 reaches, room 0
// included when it is defined; leaves the other marks as they are.
void markReachedFromRoom0(const ExitGraph& graph, bool reached[MAX_ROOMS]);

// Marks in `reached` the defined rooms that a chain of exits from any room with exits reaches,
// and room 0: the rooms a map draws as reached when room 0 has no exit, as a room of notes
// that converted zones begin with has none. Leaves the other marks as they are.
void markReachedFromRoomsWithExits(const ExitGraph& graph, bool reached[MAX_ROOMS]);

// A part of the zone that no chain of exits from room 0 reaches.
struct UnreachedPart {
  std::vector<int32_t> rooms;      // in increasing order
  std::vector<int32_t> unentered;  // those of them that no exit of another room leads into
};

// The defined rooms not marked in `reached`, in parts: two are in one part when exits join them
// either way, directly or through other rooms, counting no exit of a reached room. By their
// lowest room.
std::vector<UnreachedPart> unreachedParts(const ExitGraph& graph, const bool reached[MAX_ROOMS]);

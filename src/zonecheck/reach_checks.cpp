// The check of reachability.
#include "zonecheck/reach_checks.h"

#include <string>
#include <vector>

#include "map/reach.h"
#include "zone/directions.h"
#include "zonecheck/finding_text.h"

namespace {

// Reads each exit through the member pointer in its DIRECTIONS entry, so the table alone decides
// which exits count.
bool hasNoExits(const Room& room) {
  for (const DirectionInfo& direction : DIRECTIONS)
    if (room.*direction.exit != NO_EXIT) return false;
  return true;
}

}  // namespace

void checkReachability(CheckContext& context) {
  const RoomTable& rooms = context.rooms;
  ZoneCheck& result = context.result;
  const ExitGraph graph(rooms, result.defined);
  // Must come before unreachedParts, which works from the marks set here.
  markReachedFromRoom0(graph, result.reached);
  // Only words the message. A room 0 that is not defined is told as that, whatever its exits.
  const std::string from = !result.defined[0]     ? "room 0, which no line defines"
                           : hasNoExits(rooms[0]) ? "room 0, which has no exits"
                                                  : "room 0";
  for (const UnreachedPart& part : unreachedParts(graph, result.reached)) {
    const std::vector<int64_t> members(part.rooms.begin(), part.rooms.end());
    const std::vector<int64_t> unentered(part.unentered.begin(), part.unentered.end());
    const auto count = static_cast<int64_t>(members.size());
    std::string why;
    if (unentered.empty()) {
      why = "exits lead into them only from one another";
    } else {
      // A part of one room is already named at the start of the message, so "it" is enough; for a
      // larger part the rooms that nothing enters are named, which may be fewer than its members.
      why = "no exit of another room leads into " + (count == 1 ? "it" : roomsNamed(unentered));
    }
    context.add(result.firstLine[members[0]], Check::Unreachable,
                roomsNamed(members) + " " + agreeing(count, "is", "are") + " not reached from " +
                    from + "; " + why,
                {static_cast<int32_t>(members[0]), ""});
  }
}

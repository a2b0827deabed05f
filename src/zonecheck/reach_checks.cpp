// The check of reachability.
#include "zonecheck/reach_checks.h"

#include "zone/directions.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/grid_layout.h"

namespace {

bool hasNoExits(const Room& room) {
  for (const DirectionInfo& direction : DIRECTIONS)
    if (room.*direction.exit != NO_EXIT) return false;
  return true;
}

}  // namespace

void checkReachability(CheckContext& context) {
  const RoomTable& rooms = context.rooms;
  ZoneCheck& result = context.result;
  bool* reached = result.reached;
  markReachedFromRoom0(rooms, result.defined, reached);
  // The parts: unreached rooms joined by exits either way.
  std::vector<int32_t> part(MAX_ROOMS);
  const auto findPart = [&](int32_t room) {
    while (part[static_cast<std::size_t>(room)] != room)
      room = part[static_cast<std::size_t>(room)];
    return room;
  };
  bool entered[MAX_ROOMS] = {};  // some exit of another room leads here
  for (int32_t r = 0; r < MAX_ROOMS; ++r) part[static_cast<std::size_t>(r)] = r;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!result.defined[r]) continue;
    for (const DirectionInfo& direction : DIRECTIONS) {
      const int32_t target = rooms[r].*direction.exit;
      if (!isValidRoom(target) || !result.defined[target] || target == r) continue;
      entered[target] = true;
      if (!reached[r]) part[static_cast<std::size_t>(findPart(r))] = findPart(target);
    }
  }
  std::map<int32_t, std::vector<int64_t>> parts;  // by their lowest room
  std::vector<int32_t> lowest(MAX_ROOMS, -1);
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!result.defined[r] || reached[r]) continue;
    int32_t& low = lowest[static_cast<std::size_t>(findPart(r))];
    if (low < 0) low = r;
    parts[low].push_back(r);
  }
  const std::string from = !result.defined[0]     ? "room 0, which no line defines"
                           : hasNoExits(rooms[0]) ? "room 0, which has no exits"
                                                  : "room 0";
  for (const auto& [low, members] : parts) {
    std::vector<int64_t> unentered;
    for (const int64_t r : members)
      if (!entered[r]) unentered.push_back(r);
    const auto count = static_cast<int64_t>(members.size());
    std::string why;
    if (unentered.empty()) {
      why = "exits lead into them only from one another";
    } else {
      why = "no exit of another room leads into " + (count == 1 ? "it" : roomsNamed(unentered));
    }
    context.add(result.firstLine[low], Check::Unreachable,
                roomsNamed(members) + " " + agreeing(count, "is", "are") + " not reached from " +
                    from + "; " + why,
                {low, ""});
  }
}

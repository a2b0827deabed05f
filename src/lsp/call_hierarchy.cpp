// Rooms as a call hierarchy.
#include "lsp/call_hierarchy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "lsp/room_places.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"

namespace {

// The room's item; null for a room no line defines, which has no place to show.
Json item(const Locator& at, int32_t room) {
  const ZoneDocument& document = at.document();
  const auto span = roomSpan(document, room);
  if (!span) return nullptr;
  const auto [from, to] = roomNamePlace(document.lines()[*document.firstLineOf(room)]);
  return {{"name", roomLabel(document, room)},
          {"kind", ROOM_SYMBOL_KIND},
          {"uri", document.uri()},
          {"range", at.range(span->first, span->second)},
          {"selectionRange", at.range(from, to)},
          {"data", {{"room", room}}}};
}

int32_t targetOf(const ZoneDocument& document, const LineParts& line) {
  return textToInt(upToNul(document.value(line)));
}

// The exit lines grouped by the room that `roomOf` gives each, in the order the rooms are met;
// each group is {key: the room's item, fromRanges: the exits' numbers}.
template <typename RoomOf>
Json calls(const Locator& at, const std::vector<std::size_t>& exits, const char* key,
           RoomOf roomOf) {
  const ZoneDocument& document = at.document();
  std::vector<std::pair<int32_t, Json>> found;
  for (const std::size_t index : exits) {
    const LineParts& line = document.lines()[index];
    const int32_t room = roomOf(line);
    const auto [from, to] = document.numberIn(line);
    auto group = std::find_if(found.begin(), found.end(),
                              [&](const auto& entry) { return entry.first == room; });
    if (group == found.end()) {
      Json other = item(at, room);
      if (other.is_null()) continue;
      found.emplace_back(room, Json{{key, std::move(other)}, {"fromRanges", Json::array()}});
      group = found.end() - 1;
    }
    group->second["fromRanges"].push_back(at.range(from, to));
  }
  Json result = Json::array();
  for (auto& entry : found) result.push_back(std::move(entry.second));
  return result;
}

}  // namespace

Json prepareCallHierarchy(const Locator& at, std::size_t offset) {
  const Spot spot = at.document().spotAt(offset);
  if (spot.kind != Spot::RoomDigits && spot.kind != Spot::ExitValue) return nullptr;
  Json room = item(at, spot.room);
  return room.is_null() ? Json() : Json::array({std::move(room)});
}

bool roomOfItem(const Json* item, int32_t& room) {
  int64_t number = 0;
  if (!integerMember(member(item, "data"), "room", number) || !isValidRoom(number)) return false;
  room = static_cast<int32_t>(number);
  return true;
}

Json incomingCalls(const Locator& at, int32_t room) {
  std::vector<std::size_t> exits = at.document().exitsInto(room);
  // By the room they leave, as the rooms are numbered.
  std::stable_sort(exits.begin(), exits.end(), [&](std::size_t a, std::size_t b) {
    return at.document().lines()[a].room < at.document().lines()[b].room;
  });
  return calls(at, exits, "from", [](const LineParts& line) { return line.room; });
}

Json outgoingCalls(const Locator& at, int32_t room) {
  const ZoneDocument& document = at.document();
  std::vector<std::size_t> exits;
  for (const std::size_t index : document.linesOf(room))
    if (document.lines()[index].isExit()) exits.push_back(index);
  return calls(at, exits, "to", [&](const LineParts& line) { return targetOf(document, line); });
}

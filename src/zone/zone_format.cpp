// Zone file lines: the room-key table's names and kinds, and a Description line.
#include "zone/zone_format.h"

#include <string>
#include <utility>

bool findRoomKeyKind(std::string_view key, KeyKind& kind) {
  const RoomKey* row = findRoomKey(key);
  if (row == nullptr) return false;
  kind = row->kind;
  return true;
}

std::vector<std::string_view> roomKeyNames() {
  std::vector<std::string_view> names;
  for (const RoomKey& row : ROOM_KEYS) names.push_back(row.key);
  return names;
}

LineOutcome appendDescription(const ZoneLine& line, std::string& description) {
  const bool first = description == emptyString;
  if (first && line.ownBuffer != nullptr) {
    // The line handed over becomes the description: a huge one is never held twice.
    std::string& own = *line.ownBuffer;
    const auto offset = static_cast<std::size_t>(line.value.data() - own.data());
    const std::size_t size = line.value.size();
    own.erase(0, offset);
    own.resize(size);
    own.push_back('\n');
    description = std::move(own);
    return LineOutcome::FirstDescription;
  }
  // Reserve first, so that the LF does not double a huge description's buffer.
  description.reserve(description.size() + line.value.size() + 1);
  description.append(line.value).push_back('\n');
  return first ? LineOutcome::FirstDescription : LineOutcome::FieldSet;
}

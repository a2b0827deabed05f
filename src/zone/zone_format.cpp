// Zone file lines: splitting and the room-key table.
#include "zone/zone_format.h"

#include <algorithm>
#include <string>

#include "zone/directions.h"
#include "zone/text_to_int.h"

namespace {

struct RoomKey {
  constexpr RoomKey(std::string_view k, std::string Room::*field, KeyKind textKind = KeyKind::Text)
      : key(k), kind(textKind), text(field) {}
  constexpr RoomKey(std::string_view k, int32_t Room::*field)
      : key(k), kind(KeyKind::Integer), number(field) {}
  constexpr RoomKey(std::string_view k, bool Room::*field)
      : key(k), kind(KeyKind::DoorFlag), flag(field) {}

  std::string_view key;
  KeyKind kind;
  std::string Room::*text = nullptr;
  int32_t Room::*number = nullptr;
  bool Room::*flag = nullptr;
};

constexpr RoomKey exitRow(Direction d) { return {directionInfo(d).exitKey, directionInfo(d).exit}; }
constexpr RoomKey doorFlagRow(Direction d) {
  return {directionInfo(d).doorExistsKey, directionInfo(d).doorExists};
}
constexpr RoomKey doorNameRow(Direction d) {
  return {directionInfo(d).doorNameKey, directionInfo(d).doorName};
}
constexpr RoomKey doorKeyRow(Direction d) {
  return {directionInfo(d).keyKey, directionInfo(d).key};
}

// Tested in this order; the exits come West, East, North, South as the exports write them,
// the door groups in the rooms' own order.
constexpr RoomKey ROOM_KEYS[] = {
    {"Name", &Room::name, KeyKind::Name},
    {"Description", &Room::description, KeyKind::Description},
    {"Sector", &Room::sector},
    exitRow(Direction::West),
    exitRow(Direction::East),
    exitRow(Direction::North),
    exitRow(Direction::South),
    exitRow(Direction::Up),
    exitRow(Direction::Down),
    doorFlagRow(Direction::North),
    doorNameRow(Direction::North),
    doorKeyRow(Direction::North),
    doorFlagRow(Direction::East),
    doorNameRow(Direction::East),
    doorKeyRow(Direction::East),
    doorFlagRow(Direction::South),
    doorNameRow(Direction::South),
    doorKeyRow(Direction::South),
    doorFlagRow(Direction::West),
    doorNameRow(Direction::West),
    doorKeyRow(Direction::West),
    doorFlagRow(Direction::Up),
    doorNameRow(Direction::Up),
    doorKeyRow(Direction::Up),
    doorFlagRow(Direction::Down),
    doorNameRow(Direction::Down),
    doorKeyRow(Direction::Down),
};

}  // namespace

bool findRoomKeyKind(std::string_view key, KeyKind& kind) {
  for (const RoomKey& row : ROOM_KEYS) {
    if (row.key != key) continue;
    kind = row.kind;
    return true;
  }
  return false;
}

std::vector<std::string_view> roomKeyNames() {
  std::vector<std::string_view> names;
  for (const RoomKey& row : ROOM_KEYS) names.push_back(row.key);
  return names;
}

std::string_view upToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

ZoneLine splitZoneLine(std::string_view line) {
  ZoneLine split;
  const std::size_t tab = line.find('\t');
  split.tabPosition = tab == std::string_view::npos ? 0 : tab;
  // The digit test stops at tabPosition - 3, so at least two characters stay for the key.
  while (split.digitCount + 3 <= split.tabPosition && isDecimalDigit(line[split.digitCount]))
    ++split.digitCount;
  split.roomIndex = textToInt(line.substr(0, split.digitCount));
  split.key = upToNul(line.substr(split.digitCount, split.tabPosition - split.digitCount));
  // A line without a TAB, or an empty one, takes its value from position 1 on, as if the
  // TAB stood at position 0.
  split.value = upToNul(line.substr(std::min(split.tabPosition + 1, line.size())));
  split.isZoneNumberLine = line.substr(0, split.tabPosition) == ZONE_NUMBER_KEY;
  return split;
}

LineOutcome applyZoneLine(const ZoneLine& line, Room& room) {
  for (const RoomKey& row : ROOM_KEYS) {
    if (row.key != line.key) continue;
    switch (row.kind) {
      case KeyKind::Name:
        room.*row.text = line.value;
        return LineOutcome::NameSet;
      case KeyKind::Description: {
        std::string& description = room.*row.text;
        const bool first = description == emptyString;
        // Reserve first, so that the LF does not double a huge description's buffer.
        description.reserve(description.size() + line.value.size() + 1);
        description.append(line.value).push_back('\n');
        return first ? LineOutcome::FirstDescription : LineOutcome::FieldSet;
      }
      case KeyKind::Text:
        room.*row.text = line.value;
        return LineOutcome::FieldSet;
      case KeyKind::Integer:
        room.*row.number = textToInt(line.value);
        return LineOutcome::FieldSet;
      case KeyKind::DoorFlag:
        // Only an exact "True" sets a door; any other value leaves the line unidentified.
        if (line.value != "True") return LineOutcome::Unidentified;
        room.*row.flag = true;
        return LineOutcome::FieldSet;
    }
  }
  return LineOutcome::Unidentified;
}

// Zone file lines: splitting and the room-key table.
#include "zone/zone_format.h"

#include <iterator>
#include <string>
#include <utility>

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
constexpr int ROOM_KEY_COUNT = static_cast<int>(std::size(ROOM_KEYS));

// The rows by key length and the low five bits of the key's first letter: no two keys share
// both, so one comparison finds a key's row. The keys differ, so the row found is also the
// first one of the table that matches.
constexpr std::size_t INDEXED_LENGTHS = 16;
struct RoomKeyIndex {
  int8_t row[INDEXED_LENGTHS][32];
};

constexpr std::size_t slotOf(char first) { return static_cast<unsigned char>(first) & 31u; }

constexpr RoomKeyIndex buildRoomKeyIndex() {
  RoomKeyIndex index{};
  for (auto& byLength : index.row)
    for (int8_t& row : byLength) row = -1;
  for (int r = 0; r < ROOM_KEY_COUNT; ++r) {
    const std::string_view key = ROOM_KEYS[r].key;
    index.row[key.size()][slotOf(key[0])] = static_cast<int8_t>(r);
  }
  return index;
}

constexpr bool everyKeyHasASlotOfItsOwn() {
  for (int r = 0; r < ROOM_KEY_COUNT; ++r) {
    const std::string_view key = ROOM_KEYS[r].key;
    if (key.empty() || key.size() >= INDEXED_LENGTHS) return false;
    for (int other = 0; other < r; ++other) {
      const std::string_view seen = ROOM_KEYS[other].key;
      if (seen.size() == key.size() && slotOf(seen[0]) == slotOf(key[0])) return false;
    }
  }
  return true;
}
static_assert(everyKeyHasASlotOfItsOwn(), "two room keys share a slot of the index");

constexpr RoomKeyIndex ROOM_KEY_INDEX = buildRoomKeyIndex();

// The row of the room-key table whose key is `key`, or null.
const RoomKey* findRoomKey(std::string_view key) {
  if (key.empty() || key.size() >= INDEXED_LENGTHS) return nullptr;
  const int row = ROOM_KEY_INDEX.row[key.size()][slotOf(key[0])];
  if (row < 0 || ROOM_KEYS[row].key != key) return nullptr;
  return &ROOM_KEYS[row];
}

// text = value, the cheap way for the short texts of most lines: into the room's own buffer.
void assignText(std::string& text, std::string_view value) {
  text.clear();
  text.append(value.data(), value.size());
}

}  // namespace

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

LineOutcome applyZoneLine(const ZoneLine& line, Room& room) {
  if (const RoomKey* found = findRoomKey(line.key)) {
    const RoomKey& row = *found;
    switch (row.kind) {
      case KeyKind::Name:
        assignText(room.*row.text, line.value);
        return LineOutcome::NameSet;
      case KeyKind::Description: {
        std::string& description = room.*row.text;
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
      case KeyKind::Text:
        assignText(room.*row.text, line.value);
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

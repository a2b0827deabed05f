// The room-key table: the keys a zone-file line may set on a room, in the order they are
// tested, how each key's value is taken, and the lookup of a line's key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "zone/directions.h"
#include "zone/room_table.h"

// How a room key's value is taken.
enum class KeyKind { Name, Description, Text, Integer, DoorFlag };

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

namespace room_keys {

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

}  // namespace room_keys

// Tested in this order; the exits come West, East, North, South as the exports write them,
// the door groups in the rooms' own order.
inline constexpr RoomKey ROOM_KEYS[] = {
    {"Name", &Room::name, KeyKind::Name},
    {"Description", &Room::description, KeyKind::Description},
    {"Sector", &Room::sector},
    room_keys::exitRow(Direction::West),
    room_keys::exitRow(Direction::East),
    room_keys::exitRow(Direction::North),
    room_keys::exitRow(Direction::South),
    room_keys::exitRow(Direction::Up),
    room_keys::exitRow(Direction::Down),
    room_keys::doorFlagRow(Direction::North),
    room_keys::doorNameRow(Direction::North),
    room_keys::doorKeyRow(Direction::North),
    room_keys::doorFlagRow(Direction::East),
    room_keys::doorNameRow(Direction::East),
    room_keys::doorKeyRow(Direction::East),
    room_keys::doorFlagRow(Direction::South),
    room_keys::doorNameRow(Direction::South),
    room_keys::doorKeyRow(Direction::South),
    room_keys::doorFlagRow(Direction::West),
    room_keys::doorNameRow(Direction::West),
    room_keys::doorKeyRow(Direction::West),
    room_keys::doorFlagRow(Direction::Up),
    room_keys::doorNameRow(Direction::Up),
    room_keys::doorKeyRow(Direction::Up),
    room_keys::doorFlagRow(Direction::Down),
    room_keys::doorNameRow(Direction::Down),
    room_keys::doorKeyRow(Direction::Down),
};

namespace room_keys {

constexpr int COUNT = static_cast<int>(std::size(ROOM_KEYS));

// The rows by key length and the low five bits of the key's first letter: no two keys share
// both, so one comparison finds a key's row. The keys differ, so the row found is also the
// first one of the table that matches.
constexpr std::size_t INDEXED_LENGTHS = 16;
struct Index {
  int8_t row[INDEXED_LENGTHS][32];
};

constexpr std::size_t slotOf(char first) { return static_cast<unsigned char>(first) & 31u; }

constexpr Index buildIndex() {
  Index index{};
  for (auto& byLength : index.row)
    for (int8_t& row : byLength) row = -1;
  for (int r = 0; r < COUNT; ++r) {
    const std::string_view key = ROOM_KEYS[r].key;
    index.row[key.size()][slotOf(key[0])] = static_cast<int8_t>(r);
  }
  return index;
}

constexpr bool everyKeyHasASlotOfItsOwn() {
  for (int r = 0; r < COUNT; ++r) {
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

inline constexpr Index INDEX = buildIndex();

template <typename Word>
Word wordAt(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether the `size` bytes at `a` and at `b` are the same, for a size below 16: two words
// that overlap in the middle cover them, where a call to memcmp would cost more than the test.
inline bool sameShortBytes(const char* a, const char* b, std::size_t size) {
  if (size >= 8) {
    return wordAt<uint64_t>(a) == wordAt<uint64_t>(b) &&
           wordAt<uint64_t>(a + size - 8) == wordAt<uint64_t>(b + size - 8);
  }
  if (size >= 4) {
    return wordAt<uint32_t>(a) == wordAt<uint32_t>(b) &&
           wordAt<uint32_t>(a + size - 4) == wordAt<uint32_t>(b + size - 4);
  }
  return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// The rows whose keys start with a letter of each slot, in the table's order, with the
// length of each key; a length of 0 ends a list.
constexpr int MOST_KEYS_PER_SLOT = 5;
struct KeyOfSlot {
  uint8_t length;
  int8_t row;
};
struct BySlot {
  KeyOfSlot keys[32][MOST_KEYS_PER_SLOT + 1];
};

constexpr BySlot buildBySlot() {
  BySlot bySlot{};
  for (int r = 0; r < COUNT; ++r) {
    const std::string_view key = ROOM_KEYS[r].key;
    KeyOfSlot* keys = bySlot.keys[slotOf(key[0])];
    int next = 0;
    while (keys[next].length != 0) ++next;
    keys[next] = {static_cast<uint8_t>(key.size()), static_cast<int8_t>(r)};
  }
  return bySlot;
}

constexpr int mostKeysInASlot() {
  int most = 0;
  for (std::size_t slot = 0; slot < 32; ++slot) {
    int keys = 0;
    for (int r = 0; r < COUNT; ++r) keys += slotOf(ROOM_KEYS[r].key[0]) == slot ? 1 : 0;
    most = keys > most ? keys : most;
  }
  return most;
}
static_assert(mostKeysInASlot() <= MOST_KEYS_PER_SLOT, "a slot holds too many room keys");

// roomKeyBeforeTab() rests on this: a key's TAB is a line's first one, the room digits stop at
// the key's first letter, and they leave at least two characters for the key.
constexpr bool everyKeySuitsTheLookupBeforeTab() {
  for (int r = 0; r < COUNT; ++r) {
    const std::string_view key = ROOM_KEYS[r].key;
    if (key.size() < 2 || (key[0] >= '0' && key[0] <= '9')) return false;
    for (const char c : key) {
      if (c == '\t' || c == '\0') return false;
    }
  }
  return true;
}
static_assert(everyKeySuitsTheLookupBeforeTab(), "a room key that roomKeyBeforeTab() cannot find");

inline constexpr BySlot BY_SLOT = buildBySlot();

}  // namespace room_keys

// The row of the room-key table whose key is spelled at `at` and directly followed by a TAB,
// all before `end`; or null. The key then ends at the line's first TAB: a room key holds none.
inline const RoomKey* roomKeyBeforeTab(const char* at, const char* end) {
  if (at == end) return nullptr;
  const auto room = static_cast<std::size_t>(end - at);
  for (const room_keys::KeyOfSlot* key = room_keys::BY_SLOT.keys[room_keys::slotOf(*at)];
       key->length != 0; ++key) {
    if (room > key->length && at[key->length] == '\t' &&
        room_keys::sameShortBytes(ROOM_KEYS[key->row].key.data(), at, key->length)) {
      return &ROOM_KEYS[key->row];
    }
  }
  return nullptr;
}

// The row of the room-key table whose key is `key`, or null. Inline: zonecheck asks it for
// every line.
inline const RoomKey* findRoomKey(std::string_view key) {
  if (key.empty() || key.size() >= room_keys::INDEXED_LENGTHS) return nullptr;
  // NOLINTNEXTLINE(bugprone-signed-char-misuse): a row number, and -1 for none, as signed as meant
  const int row = room_keys::INDEX.row[key.size()][room_keys::slotOf(key[0])];
  if (row < 0 || !room_keys::sameShortBytes(ROOM_KEYS[row].key.data(), key.data(), key.size())) {
    return nullptr;
  }
  return &ROOM_KEYS[row];
}

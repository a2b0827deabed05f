// Zone file lines: splitting one line, and applying a line to a room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "zone/room_keys.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"

// The most lines of a zone file that the loader holds.
constexpr int32_t MAX_ZONE_LINES = 1000;
// The one value of a door flag that sets it.
constexpr std::string_view DOOR_FLAG_VALUE = "True";
// The key of the line that sets zoneNumber; it takes no room digits.
constexpr std::string_view ZONE_NUMBER_KEY = "ZoneNumber";

// One line of a zone file, split. The views point into the line.
struct ZoneLine {
  std::size_t tabPosition = 0;    // position of the first TAB, 0 when there is none
  std::size_t digitCount = 0;     // room digits at the start, leaving at least two key characters
  int32_t roomIndex = 0;          // the room digits' value (saturated), 0 without digits
  std::string_view key;           // after the room digits, up to the TAB; cut at a NUL
  std::string_view value;         // after the TAB; cut at a NUL
  bool isZoneNumberLine = false;  // the whole text before the TAB is "ZoneNumber"
  const RoomKey* roomKey = nullptr;  // the row of the room-key table that `key` names, or null
  // The line's own buffer, when its reader hands it over: a room's first description then
  // takes it over instead of copying a huge line. The line's text is gone afterwards.
  std::string* ownBuffer = nullptr;
};

// `mayHoldNul` false promises that the line holds no NUL, which spares the search for one.
inline ZoneLine splitZoneLine(std::string_view line, bool mayHoldNul = true);

// What one line of a zone file did.
enum class LineOutcome {
  PastLineCount,     // its room is at or past the file's line count: ignored without a word
  RoomOutOfRange,    // its room is 200 or more, below the line count: nothing changed
  Unidentified,      // its key matches no room key (a door flag not "True" included)
  NameSet,           // a Name line
  FirstDescription,  // a Description line for a room whose description was empty
  FieldSet,          // any other room key
};

// Applies the first row of the room-key table that the line's key matches to `room`; gives
// back Unidentified, NameSet, FirstDescription or FieldSet.
inline LineOutcome applyZoneLine(const ZoneLine& line, Room& room);

// Sets `kind` to the kind of the room key `key`; false when `key` is no room key.
bool findRoomKeyKind(std::string_view key, KeyKind& kind);

// The room keys in the order in which a line's key is tested against them.
std::vector<std::string_view> roomKeyNames();

// The text of `size` bytes at `data` up to its first NUL.
inline std::string_view textUpToNul(const char* data, std::size_t size) {
  const void* nul = size == 0 ? nullptr : std::memchr(data, '\0', size);
  return {data,
          nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - data)};
}

// A text up to its first NUL, the way the game prints and compares a zone file's texts.
inline std::string_view upToNul(std::string_view text) {
  return textUpToNul(text.data(), text.size());
}

// The room digits at the start of `data`, up to `limit` of them, and their value (saturated).
inline std::size_t readRoomDigits(const char* data, std::size_t limit, int32_t& value) {
  // Read as textToInt reads digits: saturated at the largest 32-bit value.
  constexpr uint64_t LARGEST = std::numeric_limits<int32_t>::max();
  std::size_t digits = 0;
  uint64_t index = 0;
  for (; digits < limit; ++digits) {
    const unsigned digit = static_cast<unsigned char>(data[digits]) - unsigned{'0'};
    if (digit > 9) break;
    index = std::min(index * 10 + digit, LARGEST);
  }
  value = static_cast<int32_t>(index);
  return digits;
}

// Here in the header, so that the loader's loop over every line has it inlined.
inline ZoneLine splitZoneLine(std::string_view line, bool mayHoldNul) {
  ZoneLine split;
  const char* const data = line.data();
  const std::size_t size = line.size();
  // Most lines are room digits, a room key and a TAB: finding the key finds the TAB, without a
  // search through the line. The digits stop at the key's first letter, as they do below.
  if (!mayHoldNul) {
    const std::size_t digits = readRoomDigits(data, size, split.roomIndex);
    if (const RoomKey* row = roomKeyBeforeTab(data + digits, data + size)) {
      const std::size_t tab = digits + row->key.size();
      split.tabPosition = tab;
      split.digitCount = digits;
      split.key = {data + digits, row->key.size()};
      split.value = {data + tab + 1, size - tab - 1};
      split.roomKey = row;
      return split;
    }
  }
  const void* tabFound = size == 0 ? nullptr : std::memchr(data, '\t', size);
  const std::size_t tab =
      tabFound == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(tabFound) - data);
  // The digit test stops at tabPosition - 3, so at least two characters stay for the key.
  const std::size_t digits = readRoomDigits(data, tab >= 3 ? tab - 2 : 0, split.roomIndex);
  // A line without a TAB, or an empty one, takes its value from position 1 on, as if the
  // TAB stood at position 0.
  const std::size_t valueStart = std::min(tab + 1, size);
  split.tabPosition = tab;
  split.digitCount = digits;
  // Most lines hold no NUL: one look over the whole line settles it for key and value.
  if (!mayHoldNul || size == 0 || std::memchr(data, '\0', size) == nullptr) {
    split.key = {data + digits, tab - digits};
    split.value = {data + valueStart, size - valueStart};
  } else {
    split.key = textUpToNul(data + digits, tab - digits);
    split.value = textUpToNul(data + valueStart, size - valueStart);
  }
  split.isZoneNumberLine = line.substr(0, tab) == ZONE_NUMBER_KEY;
  split.roomKey = findRoomKey(split.key);
  return split;
}

// Adds a Description line's value, and the LF that ends it, to `description`.
LineOutcome appendDescription(const ZoneLine& line, std::string& description);

// text = value, the cheap way for the short texts of most lines: into the text's own buffer.
inline void assignText(std::string& text, std::string_view value) {
  text.clear();
  text.append(value.data(), value.size());
}

// Here in the header, so that the loader's loop over every line has it inlined.
inline LineOutcome applyZoneLine(const ZoneLine& line, Room& room) {
  const RoomKey* row = line.roomKey;
  if (row == nullptr) return LineOutcome::Unidentified;
  switch (row->kind) {
    case KeyKind::Name:
      assignText(room.*row->text, line.value);
      return LineOutcome::NameSet;
    case KeyKind::Description:
      return appendDescription(line, room.*row->text);
    case KeyKind::Text:
      assignText(room.*row->text, line.value);
      return LineOutcome::FieldSet;
    case KeyKind::Integer:
      room.*row->number = textToInt(line.value);
      return LineOutcome::FieldSet;
    case KeyKind::DoorFlag:
      // Only an exact "True" sets a door; any other value leaves the line unidentified.
      if (line.value != DOOR_FLAG_VALUE) return LineOutcome::Unidentified;
      room.*row->flag = true;
      return LineOutcome::FieldSet;
  }
  return LineOutcome::Unidentified;
}

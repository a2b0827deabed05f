// Smaug's area files: the classic #ROOMS sections (with the owner string of #VERSION 9 on), and
// the keyword form of its heirs, one "#ROOM" ... "#ENDROOM" record a room with "#EXIT" ...
// "#ENDEXIT" inside it.
#include <string>

#include "import/area_format.h"
#include "import/area_text.h"
#include "import/diku_reader.h"
#include "import/readers.h"
#include "zone/ascii_case.h"
#include "zone/text_to_int.h"

namespace {

// From this #VERSION on, a room's name is followed by its owner.
constexpr int32_t VERSION_WITH_OWNER = 9;

// The keys of the keyword form whose values are strings up to '~'; every other key's value is
// the rest of its line.
constexpr std::string_view STRING_KEYS[] = {
    "Name",   "Sector",   "Flags",   "Desc",    "Keywords", "Direction", "ExDescKey",
    "ExDesc", "Progtype", "Arglist", "Comlist", "Owner",    "Keyword",   "Description"};

// The match is exact, capitals included. The answer decides how much text belongs to a key: were a
// string key missing from the list, its value would end with the line, and the string's later
// lines would be read as new keys.
bool isStringKey(std::string_view key) {
  for (const std::string_view known : STRING_KEYS)
    if (key == known) return true;
  return false;
}

// Looks at the first word alone, so " 21 north" gives 21 and "21x" is refused. A text without
// words leaves `value` untouched; otherwise it is written even when the answer is false.
bool wholeNumber(std::string_view text, int32_t& value) {
  const std::vector<std::string_view> words = wordsOf(text);
  if (words.empty()) return false;
  const IntReading reading = readInt(words.front());
  value = reading.value;
  return reading.hasDigits && !reading.trailingText;
}

// The direction a keyword exit names, by its word or number; -1 for none.
int directionOfWord(std::string_view word) {
  int32_t number = 0;
  // A number outside the range gives -1 at once and is not tried as a word.
  if (wholeNumber(word, number)) return number >= 0 && number < AREA_DIRECTIONS ? number : -1;
  // Lowered so that "North" finds the same direction as "north"; words after the first are
  // ignored.
  const std::string lower = asciiLowered(firstWord(word));
  for (int d = 0; d < AREA_DIRECTIONS; ++d)
    if (lower == directionName(AreaFormat::Smaug, d)) return d;
  return -1;
}

// `wanted` must be given in small letters, because the words of the file alone are lowered before
// the comparison.
bool hasWord(std::string_view words, std::string_view wanted) {
  for (const std::string_view word : wordsOf(words))
    if (asciiLowered(word) == wanted) return true;
  return false;
}

// One key and its value: a string's text, or the rest of the line.
struct Field {
  std::string key, value;
  // `line` is where the key stands and `valueLine` where its text begins; they differ when a
  // string starts on a line below its key.
  int64_t line = 0, valueLine = 0;
};

bool readField(AreaCursor& cursor, Field& field) {
  cursor.skipSpace();
  field.line = cursor.line();
  std::string_view key = cursor.readWord();
  bool ended = false;  // "Name~": the key and an empty string
  // Without this step "Name~" would be an unknown key, and the name would be lost. The size check
  // asks for at least one byte before the '~'.
  if (key.size() > 1 && key.back() == '~' && isStringKey(key.substr(0, key.size() - 1))) {
    key.remove_suffix(1);
    ended = true;
  }
  field.key = std::string(key);
  // readRecord() uses one Field for all its turns, so the value of the key before has to go; the
  // early return below relies on it.
  field.value.clear();
  field.valueLine = field.line;
  if (ended) return true;
  if (isStringKey(key))
    return cursor.readString(StringEnd::Tilde, field.value, field.valueLine,
                             "the value of " + field.key);
  // Takes the LF too, so the next field starts on a new line. For a key that stands alone, such as
  // "#EXIT", the value is empty.
  field.value = std::string(cursor.readLine());
  return true;
}

// Reads fields up to the line `end` ("#ENDEXIT"), handing each to `take`.
template <typename Take>
bool readRecord(AreaCursor& cursor, int64_t begun, std::string_view what, std::string_view end,
                Take&& take) {
  // Records nest through `take`: when it is handed "#EXIT" it calls readRecord() again on the same
  // cursor, and the inner call takes the lines up to and including "#ENDEXIT". The outer loop then
  // goes on behind them.
  Field field;
  for (;;) {
    if (cursor.peekLetter() == '\0')
      return cursor.fail(begun, std::string(what) + " begun here has no " + std::string(end) +
                                    ": the file ends first");
    if (!readField(cursor, field)) return false;
    if (field.key == end) return true;
    // Nothing is recorded here, so a `take` that gives back false must have called fail() on the
    // cursor itself.
    if (!take(field)) return false;
  }
}

bool readExitRecord(AreaCursor& cursor, int64_t begun, AreaRoom& room, PassedOver& passed) {
  AreaExit exit;
  exit.at = {0, begun};
  exit.numbersAt = exit.keywordsAt = exit.at;
  bool directed = false;
  const bool read = readRecord(cursor, begun, "the #EXIT", "#ENDEXIT", [&](const Field& field) {
    if (field.key == "Direction") {
      exit.direction = directionOfWord(field.value);
      if (exit.direction < 0)
        return cursor.fail(field.line, "there is no direction " + foundText(field.value));
      directed = true;
    } else if (field.key == "ToRoom" || field.key == "Vnum") {
      if (!wholeNumber(field.value, exit.target))
        return cursor.fail(field.line, "expected the exit's target room, a number");
      exit.numbersAt = {0, field.line};
    } else if (field.key == "Key") {
      if (!wholeNumber(field.value, exit.key))
        return cursor.fail(field.line, "expected the exit's key, a number");
    } else if (field.key == "Flags") {
      exit.door = hasWord(field.value, "isdoor");
      // This form has flag words and no lock number, so just the door is carried over: "isdoor
      // closed" gives 1, and "closed" alone gives 0.
      exit.flags = exit.door ? 1 : 0;
      exit.numbersAt = {0, field.line};
    } else if (field.key == "Keywords" || field.key == "Keyword") {
      exit.keywords = field.value;
      exit.keywordsAt = {0, field.valueLine};
    } else if (field.key == "Desc" || field.key == "Description") {
      exit.described = !field.value.empty();
    }
    // Keys not named above are passed over without an error; readField() has already taken their
    // values.
    return true;
  });
  if (!read) return false;
  // Tested after the whole record, since the fields may come in any order.
  if (!directed) return cursor.fail(begun, "the #EXIT begun here names no Direction");
  passed.exitDescriptions += exit.described ? 1 : 0;
  room.exits.push_back(std::move(exit));
  return true;
}

bool readRoomRecord(AreaCursor& cursor, int64_t begun, RoomVnums& vnums, AreaRooms& area) {
  AreaRoom room;
  room.at = {0, begun};
  bool numbered = false;
  const bool read = readRecord(cursor, begun, "the #ROOM", "#ENDROOM", [&](const Field& field) {
    if (field.key == "Vnum") {
      if (!wholeNumber(field.value, room.vnum))
        return cursor.fail(field.line, "the room's Vnum is no number: " + foundText(field.value));
      numbered = true;
      // Passes the line of "#ROOM", not that of "Vnum", so a later clash names the line where the
      // record begins.
      return vnums.add(cursor, room.vnum, begun);
    }
    if (field.key == "Name") {
      room.name = field.value;
      room.nameAt = {0, field.valueLine};
    } else if (field.key == "Desc" || field.key == "Description") {
      room.description = linesOf(field.value);
      room.descriptionAt = {0, field.valueLine};
    } else if (field.key == "Sector") {
      room.sectorAt = {0, field.line};
      if (!wholeNumber(field.value, room.sectorNumber)) room.sectorWord = firstWord(field.value);
    } else if (field.key == "Flags") {
      // An empty value or exactly "0" leaves the room without flags.
      room.flagged = !wordsOf(field.value).empty() && field.value != "0";
    } else if (field.key == "#EXIT") {
      // Reads on up to "#ENDEXIT" before it returns, so the exit's own "Flags" and "Desc" never
      // reach the branches above.
      return readExitRecord(cursor, field.line, room, area.passedOver);
    } else if (field.key == "#EXDESC") {
      ++area.passedOver.extraDescriptions;
      // The fields are read and dropped. Going through them one by one keeps strings whole, so an
      // "#ENDEXDESC" inside a text does not end the record.
      return readRecord(cursor, field.line, "the #EXDESC", "#ENDEXDESC",
                        [](const Field&) { return true; });
    } else if (field.key == "#MUDPROG") {
      ++area.passedOver.programs;
      return readRecord(cursor, field.line, "the #MUDPROG", "#ENDPROG",
                        [](const Field&) { return true; });
    } else if (field.key == "Reset") {
      ++area.passedOver.programs;
    }
    return true;
  });
  if (!read) return false;
  if (!numbered) return cursor.fail(begun, "the #ROOM begun here has no Vnum");
  if (room.nameAt.line == 0) room.nameAt = room.at;
  if (room.descriptionAt.line == 0) room.descriptionAt = room.nameAt;
  if (room.sectorAt.line == 0) room.sectorAt = room.at;
  area.passedOver.flaggedRooms += room.flagged ? 1 : 0;
  area.rooms.push_back(std::move(room));
  return true;
}

// The number of the file's #VERSION line, 0 without one.
int32_t versionOf(std::string_view text) {
  AreaCursor cursor(text);
  int32_t version = 0;
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.readLine();
    // substr() from 0 is cut short on a short line and does not throw. After a match the line has
    // at least 9 bytes, which keeps substr(9) in range.
    if (line.substr(0, 9) == "#VERSION " || line.substr(0, 9) == "#VERSION\t") {
      wholeNumber(line.substr(9), version);
      // The first #VERSION line decides, even when it holds no number, which leaves the version at
      // 0.
      break;
    }
  }
  return version;
}

}  // namespace

AreaRooms readSmaugRooms(std::string_view text) {
  AreaRooms area;
  DikuFamily family;
  family.smaug = true;
  // A file without a #VERSION line counts as 0 and so has no owner strings.
  family.ownerAfterName = versionOf(text) >= VERSION_WITH_OWNER;
  AreaCursor keyword(text);
  RoomVnums vnums;
  bool any = false;
  // The line must be exactly "#ROOM", so the classic header "#ROOMS" does not match and a classic
  // file falls through to the second reading.
  while (keyword.skipToLine("#ROOM")) {
    any = true;
    if (!readRoomRecord(keyword, keyword.line() - 1, vnums, area)) break;
  }
  // One "#ROOM" settles the form of the file: its #ROOMS sections, if it has some, are then not
  // read.
  if (any || keyword.failed()) {
    area.error = keyword.error();
    return area;
  }
  // A new cursor, because the search for "#ROOM" has used up the first. If this one finds no
  // section either, its error about the missing #ROOMS is the one given back.
  AreaCursor classic(text);
  readRoomSections(classic, family, area);
  area.error = classic.error();
  return area;
}

// CircleMUD's world files: #vnum, name~, description~, the line of zone, flags and sector, then
// D0 to D9 exits, E extra descriptions and S, up to the '$' that ends the file.
#include <string>

#include "import/area_text.h"
#include "import/readers.h"
#include "zone/text_to_int.h"

namespace {

// The next line that is not blank, with its blanks at both ends cut; "" at the end.
std::string_view nextLine(AreaCursor& cursor, int64_t& line) {
  while (!cursor.atEnd()) {
    // The number is taken before readLine moves the cursor on, so that an error names the line the
    // text stands on and not the one after it.
    line = cursor.line();
    std::string_view text = cursor.readLine();
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.empty()) return text;
  }
  // At the end of the text the caller still gets a line, for its message about the file ending too
  // early.
  line = cursor.line();
  return {};
}

// A whole number and nothing else.
bool wholeNumber(std::string_view word, int32_t& value) {
  const IntReading reading = readInt(word);
  // The value is set even when the word is refused, so a caller must go by the result before it
  // uses the number.
  value = reading.value;
  return reading.hasDigits && !reading.trailingText;
}

// Flags as a number, or as letters (a for 1, b for 2, ...): whether any is set.
bool flagsSet(std::string_view word) {
  // The flags are never turned into a number: one character other than '0' is enough, so "0" and
  // "000" are unset while "8", "10" and "ab" are set.
  for (const char c : word)
    if (c != '0') return true;
  return false;
}

// "zone flags sector", or tbaMUD's "zone flags flags flags flags sector".
bool readRoomLine(AreaCursor& cursor, AreaRoom& room) {
  int64_t line = 0;
  const std::string_view text = nextLine(cursor, line);
  const std::vector<std::string_view> words = wordsOf(text);
  // The zone is the first word and the sector the last in both forms, so the code below needs no
  // case for each.
  if (words.size() != 3 && words.size() != 6) {
    return cursor.fail(line, "expected the room line of #" + std::to_string(room.vnum) +
                                 ": zone, flags and sector (or tbaMUD's zone, four flags and "
                                 "sector), not " +
                                 foundText(text));
  }
  int32_t zone = 0;
  if (!wholeNumber(words.front(), zone) || !wholeNumber(words.back(), room.sectorNumber))
    return cursor.fail(line, "the room line of #" + std::to_string(room.vnum) +
                                 " needs a number for its zone and its sector, not " +
                                 foundText(text));
  room.zoneField = zone;
  // Takes the words between the zone and the sector: word 1 alone of three, words 1 to 4 of six.
  for (std::size_t i = 1; i + 1 < words.size(); ++i)
    room.flagged = room.flagged || flagsSet(words[i]);
  room.sectorAt = {0, line};
  return true;
}

// Reads what follows a D line, whose number is `at`, in the order it stands in the file: look
// text, keywords, numbers. The exit joins the room only when all three were read, and false means
// that reading stops.
bool readExit(AreaCursor& cursor, AreaRoom& room, int direction, int64_t at, PassedOver& passed) {
  AreaExit exit;
  exit.direction = direction;
  exit.at = {0, at};
  std::string look;
  int64_t start = 0;
  if (!cursor.readString(StringEnd::LineEndingInTilde, look, start, "the exit's look text"))
    return false;
  // The look text itself is dropped; only whether there was one is kept and counted.
  exit.described = !look.empty();
  passed.exitDescriptions += exit.described ? 1 : 0;
  if (!cursor.readString(StringEnd::LineEndingInTilde, exit.keywords, start, "the door's keywords"))
    return false;
  exit.keywordsAt = {0, start};
  int64_t line = 0;
  const std::string_view text = nextLine(cursor, line);
  const std::vector<std::string_view> words = wordsOf(text);
  int32_t numbers[3] = {};
  // The count of words is checked before words[i] is read, so a short or missing line is an error.
  // Words after the third are ignored.
  for (std::size_t i = 0; i < 3; ++i) {
    if (i >= words.size() || !wholeNumber(words[i], numbers[i]))
      return cursor.fail(line,
                         "expected the exit's three numbers, door flag, key and target "
                         "room, not " +
                             foundText(text));
  }
  exit.flags = numbers[0];
  exit.door = numbers[0] != 0;
  exit.key = numbers[1];
  exit.target = numbers[2];
  exit.numbersAt = {0, line};
  room.exits.push_back(std::move(exit));
  return true;
}

// The records after the room line, up to S, and tbaMUD's trigger lines after it.
bool readRoomRest(AreaCursor& cursor, AreaRoom& room, PassedOver& passed) {
  for (;;) {
    int64_t line = 0;
    const std::string_view text = nextLine(cursor, line);
    // nextLine passes over blank lines, so an empty text here can only be the end of the file. The
    // error points at the room's own # line, where the unclosed record began.
    if (text.empty())
      return cursor.fail(room.at.line, "room #" + std::to_string(room.vnum) +
                                           " begun here has no S: the file ends first");
    if (text == "S") break;
    int32_t direction = 0;
    // "D3" gives direction 3, while "D" alone or "D3x" is no whole number and falls through to the
    // error below.
    if (text[0] == 'D' && wholeNumber(text.substr(1), direction)) {
      if (direction < 0 || direction >= AREA_DIRECTIONS)
        return cursor.fail(line, "there is no direction " + std::to_string(direction) +
                                     "; D0 to D5 are north, east, south, west, up and down");
      if (!readExit(cursor, room, direction, line, passed)) return false;
    } else if (text == "E") {
      std::string ignored;
      int64_t start = 0;
      // Both strings are read though neither is kept, because the cursor has to get past their
      // tildes to reach the next record.
      if (!cursor.readString(StringEnd::LineEndingInTilde, ignored, start,
                             "the extra description's keywords") ||
          !cursor.readString(StringEnd::LineEndingInTilde, ignored, start, "the extra description"))
        return false;
      ++passed.extraDescriptions;
    } else {
      return cursor.fail(line, "expected D0 to D5, E or S in room #" + std::to_string(room.vnum) +
                                   ", not " + foundText(text));
    }
  }
  return true;
}

}  // namespace

// Reads rooms until the '$' or the first failure. Rooms completed before a failure stay in the
// result beside the error; the one being read is left out, since it is added only as the last
// step.
AreaRooms readWldRooms(std::string_view text) {
  AreaRooms area;
  AreaCursor cursor(text);
  RoomVnums vnums;
  for (;;) {
    int64_t line = 0;
    std::string_view record = nextLine(cursor, line);
    if (record.empty()) {
      cursor.fail(line, "the file ends without the '$' that ends a world file");
      break;
    }
    // tbaMUD's triggers stand after a room's S, one "T vnum" a line.
    if (record[0] == 'T' && !area.rooms.empty() && (record.size() == 1 || record[1] == ' ')) {
      // Trigger lines are only counted. Before the first room a T line has nothing to belong to
      // and ends in the error below.
      ++area.passedOver.programs;
      continue;
    }
    // Only the first character is looked at, so "$~" ends the file too, and whatever follows is
    // not read.
    if (record[0] == '$') break;
    AreaRoom room;
    room.at = {0, line};
    if (record[0] != '#' || !wholeNumber(record.substr(1), room.vnum)) {
      cursor.fail(line, record[0] == '#'
                            ? "the vnum after '#' is no number: " + foundText(record)
                            : "expected a room's #vnum, or the '$' that ends the file, not " +
                                  foundText(record));
      break;
    }
    if (!vnums.add(cursor, room.vnum, line)) break;
    std::string description;
    int64_t start = 0;
    if (!cursor.readString(StringEnd::LineEndingInTilde, room.name, start, "the room's name"))
      break;
    room.nameAt = {0, start};
    if (!checkNameLine(cursor, room.name, start)) break;
    if (!cursor.readString(StringEnd::LineEndingInTilde, description, start,
                           "the room's description"))
      break;
    // Line i of the description stands i lines after descriptionAt; the zone writer counts on this
    // when it gives each line its origin.
    room.description = linesOf(description);
    room.descriptionAt = {0, start};
    if (!readRoomLine(cursor, room) || !readRoomRest(cursor, room, area.passedOver)) break;
    // Flagged rooms are counted once the room is complete, unlike exit and extra descriptions,
    // which are counted as they are met.
    area.passedOver.flaggedRooms += room.flagged ? 1 : 0;
    area.rooms.push_back(std::move(room));
  }
  area.error = cursor.error();
  return area;
}

// The #ROOMS sections of ROM, Merc and Smaug area files: #vnum, name~, description~, the room
// line, then D exits, E extra descriptions and the family's other records up to S; #0 ends the
// section. The other sections (#AREA, #MOBILES, #OBJECTS, #RESETS, ...) are passed over.
#include "import/diku_reader.h"

#include <string>

#include "import/readers.h"
#include "zone/text_to_int.h"

namespace {

std::string roomText(const AreaRoom& room) { return "room #" + std::to_string(room.vnum); }

// The rest of the line past white space, as Smaug's fread_line takes it, apart into words.
std::vector<std::string_view> lineWords(AreaCursor& cursor, int64_t& line) {
  // White space includes line ends, so this may move down several lines; the line has to be noted
  // after it, and before readLine() takes the LF and moves on.
  cursor.skipSpace();
  line = cursor.line();
  return wordsOf(cursor.readLine());
}

// `value` is written even when the answer is false, so a caller must look at the answer before it
// uses the number.
bool wholeNumber(std::string_view word, int32_t& value) {
  const IntReading reading = readInt(word);
  value = reading.value;
  return reading.hasDigits && !reading.trailingText;
}

// ROM and Merc: area number, flags (numbers or letters) and sector, apart by any white space.
// Smaug: one line of area number, flags and sector, and its own numbers after them.
bool readRoomLine(AreaCursor& cursor, AreaRoom& room, bool smaug) {
  if (!smaug) {
    if (!cursor.readNumber(room.zoneField, "the area number of " + roomText(room)) ||
        !cursor.readFlags(room.flagged, "the flags of " + roomText(room)))
      return false;
    // The area number and flags may stand on earlier lines than the sector. Skipping first makes
    // sectorAt the line on which the sector itself stands.
    cursor.skipSpace();
    room.sectorAt = {0, cursor.line()};
    return cursor.readNumber(room.sectorNumber, "the sector of " + roomText(room));
  }
  int64_t line = 0;
  const std::vector<std::string_view> words = lineWords(cursor, line);
  room.sectorAt = {0, line};
  // The count is checked first, which keeps words[0] to words[2] in range; words after the third
  // are ignored.
  if (words.size() < 3 || !wholeNumber(words[0], room.zoneField) ||
      !wholeNumber(words[2], room.sectorNumber))
    return cursor.fail(
        line, "expected the room line of " + roomText(room) + ": area number, flags and sector");
  // Smaug joins flags by '&', so '0' and '&' leave the room as it was and another character marks
  // it: "0" does not flag the room, "0&4" does so at the '4'.
  for (const char c : words[1]) room.flagged = room.flagged || (c != '0' && c != '&');
  return true;
}

// Called with the 'D' already taken; `at` is that letter's line. The parts have no keys of their
// own, so they are told apart by order alone: direction, look text, keywords, numbers. The exit
// joins the room once all of them have been read.
bool readExit(AreaCursor& cursor, AreaRoom& room, int64_t at, bool smaug, PassedOver& passed) {
  AreaExit exit;
  exit.at = {0, at};
  int32_t direction = 0;
  if (!cursor.readNumber(direction, "the direction after D")) return false;
  if (direction < 0 || direction >= AREA_DIRECTIONS)
    return cursor.fail(at, "there is no direction " + std::to_string(direction) +
                               "; D0 to D5 are north, east, south, west, up and down");
  exit.direction = direction;
  std::string look;
  int64_t start = 0;
  if (!cursor.readString(StringEnd::Tilde, look, start, "the exit's look text")) return false;
  // A lone '~' gives an empty look text, which does not count as a description. The text itself is
  // dropped; what remains is this mark and the count in `passed`.
  exit.described = !look.empty();
  passed.exitDescriptions += exit.described ? 1 : 0;
  if (!cursor.readString(StringEnd::Tilde, exit.keywords, start, "the door's keywords"))
    return false;
  // `start` served the look text too; by now the second readString() has set it to the line of the
  // keywords.
  exit.keywordsAt = {0, start};
  if (smaug) {
    int64_t line = 0;
    const std::vector<std::string_view> words = lineWords(cursor, line);
    exit.numbersAt = {0, line};
    // The three numbers must share one line here, and a fourth, the distance, is accepted without
    // being read. ROM's branch below reads across line ends instead.
    if (words.size() < 3 || !wholeNumber(words[0], exit.flags) ||
        !wholeNumber(words[1], exit.key) || !wholeNumber(words[2], exit.target))
      return cursor.fail(line,
                         "expected the exit's flags, key and target room (and its "
                         "distance), at least three numbers");
    // A door when its first bit says so; 2 alone stood for a closed door in older files. Other
    // bits (8 secret, 64 a passage of its own) make no door.
    exit.door = (exit.flags & 1) != 0 || exit.flags == 2;
  } else {
    exit.numbersAt = {0, cursor.line()};
    if (!cursor.readNumber(exit.flags, "the exit's locks (0, 1 or 2)") ||
        !cursor.readNumber(exit.key, "the exit's key") ||
        !cursor.readNumber(exit.target, "the exit's target room"))
      return false;
    exit.door = exit.flags != 0;
  }
  room.exits.push_back(std::move(exit));
  return true;
}

// Smaug's room programs: "> type arguments~", the commands~, again, then '|'.
bool skipPrograms(AreaCursor& cursor, PassedOver& passed) {
  for (;;) {
    std::string ignored;
    int64_t start = 0;
    if (!cursor.readString(StringEnd::Tilde, ignored, start, "the room program's arguments") ||
        !cursor.readString(StringEnd::Tilde, ignored, start, "the room program"))
      return false;
    ++passed.programs;
    const int64_t line = cursor.line();
    const char next = cursor.readLetter();
    if (next == '|') return true;
    if (next != '>')
      return cursor.fail(line, "expected the next room program's '>' or the '|' that ends them");
  }
}

bool readRoomRest(AreaCursor& cursor, AreaRoom& room, bool smaug, PassedOver& passed) {
  for (;;) {
    // Peeking goes past the white space first, so the line noted next is the letter's own and not
    // that of the record before it.
    const char letter = cursor.peekLetter();
    const int64_t line = cursor.line();
    std::string ignored;
    int64_t start = 0;
    int32_t number = 0;
    // The error points at the room's '#' line, since the end of the file would not show which room
    // was left open.
    if (letter == '\0')
      return cursor.fail(room.at.line,
                         roomText(room) + " begun here has no S: the file ends first");
    // Takes the letter just peeked at, so that the branches below start directly behind it.
    cursor.readLetter();
    if (letter == 'S') return true;
    if (letter == 'D') {
      if (!readExit(cursor, room, line, smaug, passed)) return false;
    } else if (letter == 'E') {
      if (!cursor.readString(StringEnd::Tilde, ignored, start,
                             "the extra description's keywords") ||
          !cursor.readString(StringEnd::Tilde, ignored, start, "the extra description"))
        return false;
      // Counted after both strings are read, so an extra description that breaks off is not
      // counted.
      ++passed.extraDescriptions;
    } else if (!smaug && (letter == 'H' || letter == 'M')) {
      // ROM's heal and mana rates.
      if (!cursor.readNumber(number, "the room's rate")) return false;
    } else if (!smaug && (letter == 'C' || letter == 'O')) {
      // ROM's clan and owner.
      if (!cursor.readString(StringEnd::Tilde, ignored, start, "the room's clan or owner"))
        return false;
    } else if (smaug && (letter == 'R' || letter == 'M' || letter == 'A')) {
      // Smaug's resets, map and affects, a line each.
      cursor.readLine();
      // Resets, maps and affects share the counter of the room programs. The letter M depends on
      // the family: a rate, read as a number, in ROM, and a line to pass over in Smaug.
      ++passed.programs;
    } else if (smaug && letter == '>') {
      if (!skipPrograms(cursor, passed)) return false;
    } else {
      return cursor.fail(line, "expected D, E or S in " + roomText(room) + ", not " +
                                   foundText(std::string(1, letter)));
    }
  }
}

// One #ROOMS section, after its header, up to #0.
bool readSection(AreaCursor& cursor, int64_t header, const DikuFamily& family, RoomVnums& vnums,
                 AreaRooms& area) {
  // Each turn reads one "#" record whole or returns. A room enters `area` at the end of its turn,
  // so after an error the rooms before it are still there and the broken one is not.
  for (;;) {
    const int64_t line = cursor.line();
    const char letter = cursor.readLetter();
    if (letter == '\0')
      return cursor.fail(header, "the #ROOMS section begun here has no #0: the file ends first");
    if (letter != '#')
      return cursor.fail(line, "expected a room's #vnum or the #0 that ends #ROOMS, not " +
                                   foundText(std::string(1, letter)));
    AreaRoom room;
    room.at = {0, cursor.line()};
    if (!cursor.readNumber(room.vnum, "a room's vnum after '#'")) return false;
    // readNumber() stops at the first byte that is no digit, so "#30x1" gives 30 and leaves "x1"
    // standing; without this check the rest would become part of the name.
    if (!cursor.atWordEnd()) {
      // A copy of the cursor reads the rest of the word for the message, which puts "30" and "x1"
      // together again; the real cursor stays where it is.
      AreaCursor word = cursor;
      return cursor.fail(room.at.line,
                         "the vnum after '#' is no number: " +
                             foundText(std::to_string(room.vnum) + std::string(word.readWord())));
    }
    // Has to come before vnums.add(): each section ends with its own #0, and a second one would
    // otherwise be refused as a room used twice.
    if (room.vnum == 0) return true;
    if (!vnums.add(cursor, room.vnum, room.at.line)) return false;
    int64_t start = 0;
    if (!cursor.readString(StringEnd::Tilde, room.name, start, "the room's name")) return false;
    room.nameAt = {0, start};
    // Checked before anything else is read, because a name without its '~' swallows text up to the
    // next one and would put the later strings out of step.
    if (!checkNameLine(cursor, room.name, start)) return false;
    if (family.ownerAfterName) {
      // Read to move past it and then dropped. Left unread, the owner would be taken for the
      // description, and the description for the room line.
      std::string owner;
      if (!cursor.readString(StringEnd::Tilde, owner, start, "the room's owner")) return false;
    }
    std::string description;
    if (!cursor.readString(StringEnd::Tilde, description, start, "the room's description"))
      return false;
    room.description = linesOf(description);
    room.descriptionAt = {0, start};
    if (!readRoomLine(cursor, room, family.smaug) ||
        !readRoomRest(cursor, room, family.smaug, area.passedOver))
      return false;
    // Must stand before the move below, which hands the room's contents over to the list.
    area.passedOver.flaggedRooms += room.flagged ? 1 : 0;
    area.rooms.push_back(std::move(room));
  }
}

}  // namespace

void readRoomSections(AreaCursor& cursor, const DikuFamily& family, AreaRooms& area) {
  // One set for the whole file, so a vnum used in two different #ROOMS sections is an error as
  // well.
  RoomVnums vnums;
  bool any = false;
  while (cursor.skipToLine("#ROOMS")) {
    any = true;
    // skipToLine() has moved past the header, so the header's own line is the one before. After an
    // error the loop stops, as the cursor may stand in the middle of a record.
    if (!readSection(cursor, cursor.line() - 1, family, vnums, area)) break;
  }
  if (!any && !cursor.failed()) cursor.fail(1, "no #ROOMS section: the file holds no rooms");
}

AreaRooms readRomRooms(std::string_view text) {
  AreaRooms area;
  AreaCursor cursor(text);
  // A default DikuFamily has both switches off, which is the ROM and Merc form: numbers across
  // lines and no owner string.
  readRoomSections(cursor, DikuFamily{}, area);
  area.error = cursor.error();
  return area;
}

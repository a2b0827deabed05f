// zonecheck's checks.
#include "zonecheck/zone_check.h"

#include <algorithm>
#include <map>
#include <utility>

#include "map/grid_layout.h"
#include "map/reach.h"
#include "zone/directions.h"
#include "zone/limit_text.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/line_check.h"
#include "zonecheck/offset_text.h"

namespace {

std::string roomName(int32_t room) { return "room " + std::to_string(room); }

// "North", "North and East", "North, East and Up".
std::string listed(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text;
}

// "rooms 4–17, 30" or "room 3".
std::string roomsNamed(const std::vector<int64_t>& numbers) {
  return (numbers.size() == 1 ? "room " : "rooms ") + shortRanges(numbers);
}

bool isKeyOfKind(std::string_view key, KeyKind wanted) {
  KeyKind kind;
  return findRoomKeyKind(key, kind) && kind == wanted;
}

bool hasNoExits(const Room& room) {
  for (const DirectionInfo& direction : DIRECTIONS)
    if (room.*direction.exit != NO_EXIT) return false;
  return true;
}

class Checker {
 public:
  explicit Checker(const Zone& zone) : zone_(zone), file_(*zone.file), rooms_(zone.rooms) {}

  ZoneCheck run() {
    for (std::size_t i = 0; i < zone_.lines.size(); ++i) {
      checkLine(static_cast<int64_t>(i) + 1, file_.lines[i], zone_.lines[i], zone_.outcomes[i]);
    }
    lines_.addFaultsTo(result_.diagnostics);
    reportRoomsOutside();
    if (file_.lineCount > MAX_ZONE_LINES) reportPastLineLimit();
    if (file_.unterminated > 0) reportUnterminatedLine();
    checkFields();
    checkRooms();
    if (zoneNumberLines_.empty() && !lines_.zoneNumberMeant()) reportMissingZoneNumber();

    // Saved as UTF-16 ("Unicode" in older Notepads), every character has a NUL beside it: the
    // emulator understands no line, and every other finding only follows from that.
    if (const std::string mark = utf16Mark(); !mark.empty()) {
      result_.diagnostics.clear();
      add(1, Check::Utf16File,
          "the file is UTF-16 text (it starts with " + mark +
              "), which the emulator reads byte by byte and understands no line of; save it "
              "as UTF-8");
    }

    std::stable_sort(result_.diagnostics.begin(), result_.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    result_.roomsDefined =
        static_cast<int>(std::count(std::begin(result_.defined), std::end(result_.defined), true));
    return std::move(result_);
  }

 private:
  // "FF FE" or "FE FF" when the file starts with a UTF-16 byte order mark, or "".
  std::string utf16Mark() const {
    const std::string_view start =
        file_.lines.empty() ? std::string_view(file_.unterminatedText) : file_.lines[0];
    if (start.substr(0, 2) == "\xFF\xFE") return "FF FE";
    if (start.substr(0, 2) == "\xFE\xFF") return "FE FF";
    return "";
  }

  Diagnostic& add(int64_t line, Check check, std::string message) {
    result_.diagnostics.push_back({line, check, std::move(message), {}});
    return result_.diagnostics.back();
  }
  std::string_view lineText(int64_t line) const { return zone_.text(line); }

  void checkLine(int64_t number, std::string_view text, const ZoneLine& line,
                 LineOutcome outcome) {
    if (line.isZoneNumberLine) zoneNumberLines_.push_back(number);
    if (!lines_.check(number, text, line, outcome)) return;
    switch (outcome) {
      case LineOutcome::PastLineCount:
      case LineOutcome::RoomOutOfRange:
        outside_[line.roomIndex].push_back(number);
        return;
      case LineOutcome::Unidentified:
        return;
      case LineOutcome::NameSet:
      case LineOutcome::FirstDescription:
      case LineOutcome::FieldSet:
        break;
    }
    result_.defined[line.roomIndex] = true;
    if (result_.firstLine[line.roomIndex] == 0) result_.firstLine[line.roomIndex] = number;
    setters_[{line.roomIndex, std::string(line.key)}].push_back(number);
  }

  void reportUnterminatedLine() {
    // What the unread line meant to set is told by this error alone, if the line would be read
    // with its line end.
    const std::string_view last = file_.unterminatedText;
    if (file_.lineCount < MAX_ZONE_LINES) lines_.noteMeantLines(last);
    std::string message = "the last line has no line end; the emulator never reads it";
    // Old Mac files end their lines in CR alone: all of them end up here.
    if (const auto crs = std::count(last.begin(), last.end(), '\r'); crs > 0) {
      message += "; it holds " + counted(crs, "CR") +
                 ", which end no line for the emulator (only LF and CR LF do): save the file "
                 "with LF or CR LF line ends";
    }
    add(file_.lineCount + 1, Check::UnterminatedLine, message);
  }

  void reportMissingZoneNumber() {
    std::string message = "no ZoneNumber line";
    for (std::size_t i = MAX_ZONE_LINES; i < file_.lines.size(); ++i) {
      if (splitZoneLine(file_.lines[i]).isZoneNumberLine) {
        message += " in the " + std::to_string(MAX_ZONE_LINES) +
                   " lines the emulator reads (line " + std::to_string(i + 1) +
                   ", past them, is one)";
        break;
      }
    }
    // The emulator keeps the zone number of the file it loaded before.
    add(1, Check::MissingZoneNumber,
        message + "; the zone number stays 0, or after load the one read before");
  }

  // One error for each room whose lines the emulator passes over, however many they are.
  void reportRoomsOutside() {
    for (const auto& [room, lines] : outside_) {
      const std::string its = lines.size() == 1
                                  ? "its line"
                                  : "its " + counted(static_cast<int64_t>(lines.size()), "line");
      if (room >= file_.lineCount) {
        add(lines[0], Check::RoomPastLineCount,
            roomName(room) + " is at or past the file's " + counted(file_.lineCount, "line") +
                "; the emulator ignores " + its + " without a word");
      } else {
        add(lines[0], Check::RoomOutOfRange,
            roomName(room) + " is " + OUTSIDE_TABLE + "; " + its +
                (lines.size() == 1 ? " is" : " are") + " ignored");
      }
    }
  }

  // The lines past the limit, and the rooms they would have defined: those cut in half by it,
  // and those defined only there.
  void reportPastLineLimit() {
    const int64_t first = MAX_ZONE_LINES + 1;
    Diagnostic& diagnostic = add(
        first, Check::PastLineLimit,
        (file_.lineCount == first
             ? "line " + std::to_string(first) + " lies"
             : "lines " + std::to_string(first) + "–" + std::to_string(file_.lineCount) + " lie") +
            " past the " + std::to_string(MAX_ZONE_LINES) + " lines the emulator reads; " +
            (file_.lineCount == first ? "it is" : "they are") + " ignored");
    std::map<int32_t, std::vector<int64_t>> pastLines;  // room: its lines past the limit
    for (std::size_t i = MAX_ZONE_LINES; i < file_.lines.size(); ++i) {
      const ZoneLine line = splitZoneLine(file_.lines[i]);
      if (line.roomIndex >= file_.lineCount || !isValidRoom(line.roomIndex)) continue;
      Room scratch{};
      if (applyZoneLine(line, scratch) == LineOutcome::Unidentified) continue;
      pastLines[line.roomIndex].push_back(static_cast<int64_t>(i) + 1);
    }
    std::vector<int64_t> onlyPast;
    int64_t firstOnlyPast = 0;
    for (const auto& [room, lines] : pastLines) {
      if (result_.defined[room]) {
        result_.cutAtLineLimit[room] = true;
        diagnostic.notes.push_back(
            {lines[0],
             roomName(room) + " is cut in half at " + LAST_LINE_READ + ": " +
                 (lines.size() == 1 ? std::string("1 of its lines lies")
                                    : std::to_string(lines.size()) + " of its lines lie") +
                 " past it, the first here; the room begins on line " +
                 std::to_string(result_.firstLine[room])});
      } else {
        onlyPast.push_back(room);
        definedPast_[room] = lines[0];
        firstOnlyPast = firstOnlyPast == 0 ? lines[0] : std::min(firstOnlyPast, lines[0]);
      }
    }
    if (!onlyPast.empty()) {
      diagnostic.notes.push_back(
          {firstOnlyPast, roomsNamed(onlyPast) +
                              (onlyPast.size() == 1 ? " is defined only here, past " +
                                                          LAST_LINE_READ + "; it shows as "
                                                    : " are defined only past " + LAST_LINE_READ +
                                                          ", from here on; they show as ") +
                              FREE_ROOM_NAME});
    }
    std::sort(diagnostic.notes.begin(), diagnostic.notes.end(),
              [](const Note& a, const Note& b) { return a.line < b.line; });
  }

  void checkNumber(int64_t number, std::string_view value) {
    // A CR at the end is reported on its own.
    value = withoutTrailingCr(value);
    value = value.substr(0, value.find('\r'));  // what follows a lone CR is told on its own
    const IntReading reading = readInt(value);
    const std::string readsAs = "; it reads as " + std::to_string(reading.value);
    if (!reading.hasDigits) {
      add(number, Check::NumberFormat, "no number in " + quoted(value) + readsAs);
    } else if (reading.saturated) {
      add(number, Check::NumberOverflow,
          "the number in " + quoted(value) + " does not fit 32 bits" + readsAs);
    } else if (reading.trailingText) {
      add(number, Check::NumberFormat, "text after the number in " + quoted(value) + readsAs);
    }
  }

  // The lines that set `key` of `room`, in file order.
  const std::vector<int64_t>* settersOf(int32_t room, std::string_view key) const {
    const auto found = setters_.find({room, std::string(key)});
    return found == setters_.end() ? nullptr : &found->second;
  }

  static std::string setAgain(const std::string& field, const std::vector<int64_t>& lines) {
    const std::string where =
        lines.size() == 2
            ? " set again (first on line " + std::to_string(lines[0]) + ")"
            : " set " + std::to_string(lines.size()) + " times (lines " + shortRanges(lines) + ")";
    return field + where + "; the last one wins";
  }

  // The value that counts is the last one set: that is the one checked.
  void checkFields() {
    for (const auto& [field, lines] : setters_) {
      if (field.second == "Description") continue;  // they add up
      if (lines.size() > 1)
        add(lines.back(), Check::DuplicateField,
            setAgain(field.second + " of " + roomName(field.first), lines));
      if (isKeyOfKind(field.second, KeyKind::Integer))
        checkNumber(lines.back(), splitZoneLine(lineText(lines.back())).value);
    }
    if (zoneNumberLines_.size() > 1)
      add(zoneNumberLines_.back(), Check::DuplicateField,
          setAgain(std::string(ZONE_NUMBER_KEY), zoneNumberLines_));
    if (!zoneNumberLines_.empty())
      checkNumber(zoneNumberLines_.back(), splitZoneLine(lineText(zoneNumberLines_.back())).value);
  }

  void checkRooms() {
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!result_.defined[r]) continue;
      std::vector<std::string> selfExits;
      int64_t selfExitLine = 0;
      for (const DirectionInfo& direction : DIRECTIONS) {
        if (checkExit(r, direction)) {
          selfExits.emplace_back(direction.exitKey);
          const int64_t line = settersOf(r, direction.exitKey)->back();
          selfExitLine = selfExitLine == 0 ? line : std::min(selfExitLine, line);
        }
        checkDoor(r, direction);
      }
      if (!selfExits.empty()) {
        add(selfExitLine, Check::SelfExit,
            listed(selfExits) + " of " + roomName(r) +
                (selfExits.size() == 1 ? " leads" : " lead") + " back into " + roomName(r) +
                " itself");
      }
    }
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!result_.defined[r]) continue;
      const int64_t first = result_.firstLine[r];
      if (settersOf(r, "Name") == nullptr && !lines_.wasMeant(r, "Name")) {
        add(first, Check::MissingName,
            roomName(r) + " has no Name line; it shows as " + FREE_ROOM_NAME);
      }
      if (settersOf(r, "Description") == nullptr && !lines_.wasMeant(r, "Description"))
        add(first, Check::MissingDescription, roomName(r) + " has no Description line");
    }
    reportUnreachedParts();
    checkMap();
  }

  // Exits that the map cannot draw straight: where an exit to the wrong room shows.
  void checkMap() {
    result_.layout = layOutGrid(rooms_, result_.defined);
    const GridLayout& layout = result_.layout;
    // A two-way pair that the map cannot draw straight is one fault, told at its first exit.
    const auto isContradiction = [&](int32_t room, Direction direction) {
      return std::any_of(
          layout.contradictions.begin(), layout.contradictions.end(),
          [&](const MapContradiction& c) { return c.room == room && c.direction == direction; });
    };
    std::vector<std::pair<int32_t, Direction>> told;
    for (const MapContradiction& c : layout.contradictions) {
      if (c.target == c.room) continue;  // a self-exit has a check of its own
      if (std::find(told.begin(), told.end(), std::make_pair(c.room, c.direction)) != told.end())
        continue;
      const DirectionInfo& d = directionInfo(c.direction);
      const auto* lines = settersOf(c.room, d.exitKey);
      if (lines == nullptr) continue;
      const DirectionInfo& back = oppositeOf(d);
      const bool pair =
          rooms_[c.target].*back.exit == c.room && isContradiction(c.target, back.direction);
      if (pair) told.emplace_back(c.target, back.direction);
      const int steps = (c.targetCell.x - c.roomCell.x) * d.dx +
                        (c.targetCell.y - c.roomCell.y) * d.dy +
                        (c.targetCell.level - c.roomCell.level) * d.dlevel;
      const GridCell inLine{c.roomCell.x + steps * d.dx, c.roomCell.y + steps * d.dy,
                            c.roomCell.level + steps * d.dlevel};
      const bool between = steps > 0 && inLine.x == c.targetCell.x && inLine.y == c.targetCell.y &&
                           inLine.level == c.targetCell.level;
      add(lines->back(), Check::MapContradiction,
          std::string(d.exitKey) + " of " + roomName(c.room) + " leads to " + roomName(c.target) +
              ", which the other exits place " + describeOffset(c.roomCell, c.targetCell) +
              " of it" + (between ? ", past another room" : "") + "; the map draws it" +
              (pair ? " and " + std::string(back.exitKey) + " of " + roomName(c.target) +
                          ", which leads back, as " + (isVertical(d) ? "a mark" : "a stub") +
                          " at each end"
                    : std::string(isVertical(d) ? " as a mark" : " as a stub") + " numbered " +
                          std::to_string(c.target)));
    }
  }

  // Checks one exit; true when it is a self-exit, which the caller reports with the room's
  // others.
  bool checkExit(int32_t room, const DirectionInfo& fields) {
    const int32_t target = rooms_[room].*fields.exit;
    const auto* lines = settersOf(room, fields.exitKey);
    if (lines == nullptr || target == NO_EXIT) return false;
    const int64_t line = lines->back();
    const std::string leads =
        std::string(fields.exitKey) + " of " + roomName(room) + " leads to " + roomName(target);
    if (!isValidRoom(target)) {
      add(line, Check::ExitOutOfRange, "exit " + leads + ", " + OUTSIDE_TABLE);
    } else if (!result_.defined[target]) {
      add(line, Check::ExitToFreeSlot,
          "exit " + leads + whyFree(target) + "; it shows as " + FREE_ROOM_NAME);
    } else if (target == room) {
      return true;
    } else if (const int32_t back = rooms_[target].*oppositeOf(fields).exit; back != room) {
      // Told also when the way back is broken or was mistyped: mended, it may still lead
      // elsewhere.
      add(line, Check::OneWayExit,
          "one-way exit: " + leads + ", but " + std::string(oppositeOf(fields).exitKey) + " of " +
              roomName(target) +
              (back == NO_EXIT ? " does not lead back" : " leads to " + roomName(back)) +
              (result_.cutAtLineLimit[target]
                   ? " (" + roomName(target) + " is cut in half at " + LAST_LINE_READ + ")"
                   : ""));
    }
    return false;
  }

  // Why a room in the table is a free slot.
  std::string whyFree(int32_t room) const {
    if (const auto past = definedPast_.find(room); past != definedPast_.end()) {
      return ", which is defined only past " + LAST_LINE_READ + " (on line " +
             std::to_string(past->second) + ")";
    }
    if (outside_.count(room) != 0) {
      return ", whose lines the emulator ignores: it is at or past the file's " +
             counted(file_.lineCount, "line");
    }
    return ", which no line defines";
  }

  void checkDoor(int32_t room, const DirectionInfo& fields) {
    const Room& here = rooms_[room];
    const int32_t target = here.*fields.exit;
    const std::string exitName = std::string(fields.exitKey) + " of " + roomName(room);
    const auto* flag = settersOf(room, fields.doorExistsKey);
    const auto* name = settersOf(room, fields.doorNameKey);
    const auto* key = settersOf(room, fields.keyKey);
    // The first of the lines in `sets`.
    const auto firstOf = [](std::initializer_list<const std::vector<int64_t>*> sets) {
      int64_t first = 0;
      for (const auto* lines : sets)
        if (lines != nullptr && (first == 0 || lines->front() < first)) first = lines->front();
      return first;
    };
    if (target == NO_EXIT) {
      if (const int64_t first = firstOf({flag, name, key});
          first != 0 && !lines_.wasMeant(room, fields.exitKey))
        add(first, Check::DoorWithoutExit, "door on " + exitName + ", which has no exit");
      return;
    }
    if (!(here.*fields.doorExists)) {
      if (const int64_t first = firstOf({name, key});
          first != 0 && !lines_.wasMeant(room, fields.doorExistsKey)) {
        add(first, Check::DoorWithoutFlag,
            "door name or key on " + exitName + " without " + std::string(fields.doorExistsKey) +
                " True; the exit shows no door");
      }
      return;
    }
    if ((here.*fields.doorName).empty() && !lines_.wasMeant(room, fields.doorNameKey)) {
      add(flag->back(), Check::DoorWithoutName,
          "door on " + exitName + " without a name; it shows as A closed ''");
    }
    const DirectionInfo& back = oppositeOf(fields);
    if (isValidRoom(target) && target != room && result_.defined[target] &&
        rooms_[target].*back.exit == room && !(rooms_[target].*back.doorExists)) {
      add(flag->back(), Check::OneSidedDoor,
          "door on " + exitName + ", but none on " + std::string(back.exitKey) + " of " +
              roomName(target) + ", which leads back; the door shows one way only");
    }
  }

  // One warning for each part of the zone that no chain of exits from room 0 reaches.
  void reportUnreachedParts() {
    const ExitGraph graph(rooms_, result_.defined);
    markReachedFromRoom0(graph, result_.reached);
    const std::string from = !result_.defined[0]    ? "room 0, which no line defines"
                             : hasNoExits(rooms_[0]) ? "room 0, which has no exits"
                                                    : "room 0";
    for (const UnreachedPart& part : unreachedParts(graph, result_.reached)) {
      const std::vector<int64_t> members(part.rooms.begin(), part.rooms.end());
      const std::vector<int64_t> unentered(part.unentered.begin(), part.unentered.end());
      const bool one = members.size() == 1;
      std::string why;
      if (unentered.empty()) {
        why = "exits lead into them only from one another";
      } else {
        why = "no exit of another room leads into " + (one ? "it" : roomsNamed(unentered));
      }
      add(result_.firstLine[members[0]], Check::Unreachable,
          roomsNamed(members) + (one ? " is" : " are") + " not reached from " + from + "; " + why);
    }
  }

  const Zone& zone_;
  const ZoneFile& file_;
  const RoomTable& rooms_;
  ZoneCheck result_;
  std::vector<int64_t> zoneNumberLines_;
  // A finding that only follows from a line told already, like a room "without" the Name
  // that a mistyped line was meant to give it, is not told a second time.
  LineChecker lines_;
  std::map<std::pair<int32_t, std::string>, std::vector<int64_t>> setters_;
  std::map<int32_t, std::vector<int64_t>> outside_;  // rooms whose lines are passed over
  std::map<int32_t, int64_t> definedPast_;           // rooms defined only past the limit
};

}  // namespace

ZoneCheck checkZone(const Zone& zone) { return Checker(zone).run(); }

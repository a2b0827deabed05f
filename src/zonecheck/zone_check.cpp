// zonecheck's checks.
#include "zonecheck/zone_check.h"

#include <algorithm>
#include <map>
#include <utility>

#include "zone/directions.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) that turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the table are enough: the one before last, the last, and this one.
  std::vector<std::size_t> older(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] =
          std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], older[j - 2] + 1);
    }
    std::swap(older, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

bool isKeyOfKind(std::string_view key, KeyKind wanted) {
  KeyKind kind;
  return findRoomKeyKind(key, kind) && kind == wanted;
}

class Checker {
 public:
  explicit Checker(const ZoneFile& file) : file_(file) {}

  ZoneCheck run() {
    const int64_t parsed = std::min<int64_t>(file_.lineCount, MAX_ZONE_LINES);
    for (int64_t i = 0; i < parsed; ++i) checkLine(i + 1, file_.lines[static_cast<std::size_t>(i)]);
    if (file_.lineCount > MAX_ZONE_LINES) {
      add(MAX_ZONE_LINES + 1, true,
          "lines " + std::to_string(MAX_ZONE_LINES + 1) + " to " + std::to_string(file_.lineCount) +
              " lie past the " + std::to_string(MAX_ZONE_LINES) +
              " lines the emulator reads; they are ignored");
    }
    if (file_.unterminated > 0) {
      add(file_.lineCount + 1, true, "the last line has no line end; the emulator never reads it");
    }
    checkFields();
    checkRooms();
    if (zoneNumberLines_ == 0) addForZone(-1, false, "no ZoneNumber line; the zone number stays 0");

    std::stable_sort(result_.diagnostics.begin(), result_.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                       if ((a.line == 0) != (b.line == 0)) return b.line == 0;
                       return a.line != 0 ? a.line < b.line : a.room < b.room;
                     });
    result_.roomsDefined =
        static_cast<int>(std::count(std::begin(result_.defined), std::end(result_.defined), true));
    return std::move(result_);
  }

 private:
  void add(int64_t line, bool error, std::string message) {
    result_.diagnostics.push_back({line, -1, error, std::move(message)});
  }
  void addForZone(int32_t room, bool error, const std::string& message) {
    const std::string about = room < 0 ? "" : "room " + std::to_string(room) + ": ";
    result_.diagnostics.push_back({0, room, error, about + message});
  }

  void checkLine(int64_t number, const std::string& text) {
    const ZoneLine line = splitZoneLine(text);
    const LineOutcome outcome = applyFileLine(line, file_.lineCount);
    if (line.isZoneNumberLine) {
      if (++zoneNumberLines_ > 1) {
        add(number, false,
            "ZoneNumber set again (first on line " + std::to_string(firstZoneNumberLine_) +
                "); the last one wins");
      } else {
        firstZoneNumberLine_ = number;
      }
      checkNumber(number, line.value);
    }
    if (text.empty()) return add(number, true, "empty line");
    // The format has no comments, but a line that opens with '#' was plainly not meant for a
    // room: it is only noted.
    if (text[0] == '#') {
      return add(number, false, "comment line; the emulator reports it as unidentified");
    }
    if (text.find('\t') == std::string::npos) {
      return add(number, true, "no TAB between key and value; the line is ignored");
    }
    switch (outcome) {
      case LineOutcome::PastLineCount:
        return add(number, true,
                   "room " + std::to_string(line.roomIndex) + " is at or past the file's " +
                       std::to_string(file_.lineCount) +
                       " lines; the emulator ignores this line without a word");
      case LineOutcome::RoomOutOfRange:
        return add(
            number, true,
            "room " + std::to_string(line.roomIndex) + " is outside 0 to 199; the line is ignored");
      case LineOutcome::Unidentified:
        if (!line.isZoneNumberLine) reportUnknownKey(number, line);
        return;
      case LineOutcome::NameSet:
      case LineOutcome::FirstDescription:
      case LineOutcome::FieldSet:
        break;
    }
    result_.defined[line.roomIndex] = true;
    setters_[{line.roomIndex, std::string(line.key)}].push_back(number);
    if (isKeyOfKind(line.key, KeyKind::Integer)) checkNumber(number, line.value);
  }

  void reportUnknownKey(int64_t number, const ZoneLine& line) {
    if (isKeyOfKind(line.key, KeyKind::DoorFlag)) {
      return add(number, true,
                 std::string(line.key) + " must be exactly 'True', not " + quoted(line.value) +
                     "; the line is ignored");
    }
    std::string message = "unknown key " + quoted(line.key) + "; the line is ignored";
    if (line.key == ZONE_NUMBER_KEY) {
      message += " (ZoneNumber takes no room number)";
    } else if (const std::string hint = suggestKey(line.key); !hint.empty()) {
      message += "; did you mean " + quoted(hint) + "?";
    }
    add(number, true, message);
  }

  void checkNumber(int64_t number, std::string_view value) {
    const IntReading reading = readInt(value);
    const std::string readsAs = "; it reads as " + std::to_string(reading.value);
    if (!reading.hasDigits) {
      add(number, false, "no number in " + quoted(value) + readsAs);
    } else if (reading.saturated) {
      add(number, false, "the number in " + quoted(value) + " does not fit 32 bits" + readsAs);
    } else if (reading.trailingText) {
      add(number, false, "text after the number in " + quoted(value) + readsAs);
    }
  }

  // The lines that set `key` of `room`, in file order.
  const std::vector<int64_t>* settersOf(int32_t room, const std::string& key) const {
    const auto found = setters_.find({room, key});
    return found == setters_.end() ? nullptr : &found->second;
  }

  void checkFields() {
    for (const auto& [field, lines] : setters_) {
      if (field.second == "Description") continue;  // they add up
      for (std::size_t i = 1; i < lines.size(); ++i) {
        add(lines[i], false,
            field.second + " of room " + std::to_string(field.first) +
                " set again (first on line " + std::to_string(lines[0]) + "); the last one wins");
      }
    }
  }

  void checkRooms() {
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!result_.defined[r]) continue;
      for (const DirectionInfo& direction : DIRECTIONS) checkDirection(r, direction);
    }
    const std::vector<bool> reached = reachableFromRoom0();
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!result_.defined[r]) continue;
      if (settersOf(r, "Name") == nullptr)
        addForZone(r, false, std::string("no Name line; it shows as ") + FREE_ROOM_NAME);
      if (settersOf(r, "Description") == nullptr) addForZone(r, false, "no Description line");
      if (!reached[static_cast<std::size_t>(r)])
        addForZone(r, false, "no chain of exits leads here from room 0");
    }
  }

  void checkDirection(int32_t room, const DirectionInfo& fields) {
    const std::string word(fields.exitKey);
    const Room& here = rooms[room];
    const int32_t target = here.*fields.exit;
    const std::string exitName = word + " of room " + std::to_string(room);

    if (const auto* lines = settersOf(room, word); lines != nullptr && target != NO_EXIT) {
      const int64_t line = lines->back();
      const std::string leads = exitName + " leads to room " + std::to_string(target);
      if (!isValidRoom(target)) {
        add(line, true, "exit " + leads + ", outside 0 to 199");
      } else if (!result_.defined[target]) {
        add(line, true, "exit " + leads + ", which no line defines; it shows as " + FREE_ROOM_NAME);
      } else if (rooms[target].*oppositeOf(fields).exit != room) {
        add(line, false,
            "one-way exit: " + leads + ", but " + std::string(oppositeOf(fields).exitKey) +
                " of room " + std::to_string(target) + " does not lead back");
      }
    }

    const auto* flag = settersOf(room, std::string(fields.doorExistsKey));
    const auto* name = settersOf(room, std::string(fields.doorNameKey));
    const auto* key = settersOf(room, std::string(fields.keyKey));
    if (target == NO_EXIT) {
      for (const auto* lines : {flag, name, key}) {
        if (lines == nullptr) continue;
        for (const int64_t line : *lines)
          add(line, false, "door field on " + exitName + ", which has no exit");
      }
      return;
    }
    if (!(here.*fields.doorExists)) {
      for (const auto* lines : {name, key}) {
        if (lines == nullptr) continue;
        add(lines->back(), false,
            "door name or key on " + exitName + " without " + std::string(fields.doorExistsKey) +
                " True; the exit shows no door");
      }
    } else if ((here.*fields.doorName).empty()) {
      add(flag->back(), false, "door on " + exitName + " without a name; it shows as A closed ''");
    }
  }

  std::vector<bool> reachableFromRoom0() const {
    std::vector<bool> reached(MAX_ROOMS, false);
    if (!result_.defined[0]) return reached;
    std::vector<int32_t> todo = {0};
    reached[0] = true;
    while (!todo.empty()) {
      const Room& room = rooms[todo.back()];
      todo.pop_back();
      for (const DirectionInfo& direction : DIRECTIONS) {
        const int32_t target = room.*direction.exit;
        if (!isValidRoom(target) || reached[static_cast<std::size_t>(target)]) continue;
        reached[static_cast<std::size_t>(target)] = true;
        todo.push_back(target);
      }
    }
    return reached;
  }

  const ZoneFile& file_;
  ZoneCheck result_;
  int zoneNumberLines_ = 0;
  int64_t firstZoneNumberLine_ = 0;
  std::map<std::pair<int32_t, std::string>, std::vector<int64_t>> setters_;
};

}  // namespace

std::string suggestKey(std::string_view key) {
  const std::vector<std::string_view> known = roomKeyNames();
  for (std::string_view name : known) {
    if (lowered(name) == lowered(key) || name == trimmed(key)) return std::string(name);
  }
  // Within two edits, and fewer edits than half the key's length: "Dwn" is "Down", "x" is
  // nothing.
  std::string best;
  std::size_t bestDistance = 3;
  for (std::string_view name : known) {
    // Lengths that differ by three or more are three or more edits apart.
    if (key.size() + 2 < name.size() || name.size() + 2 < key.size()) continue;
    const std::size_t distance = editDistance(key, name);
    if (distance < bestDistance && 2 * distance < name.size()) {
      bestDistance = distance;
      best = name;
    }
  }
  return best;
}

ZoneCheck checkZone(const ZoneFile& file) { return Checker(file).run(); }

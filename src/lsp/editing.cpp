// Completion and renaming a room.
#include "lsp/editing.h"

#include <string_view>

#include "zone/limit_text.h"
#include "zone/zone_format.h"

namespace {

// The protocol's CompletionItemKind values for a field, a value and a keyword; clients use them to
// choose an icon.
constexpr int COMPLETION_FIELD = 5;
constexpr int COMPLETION_VALUE = 12;
constexpr int COMPLETION_KEYWORD = 14;

Json item(const Locator& at, std::size_t from, std::size_t to, const std::string& label,
          const std::string& insert, int kind) {
  return {{"label", label}, {"kind", kind}, {"textEdit", textEdit(at, from, to, insert)}};
}

// The room named at `offset` that a rename can change; false when none is.
bool renamable(const ZoneDocument& document, std::size_t offset, Spot& spot) {
  // `spot` is filled in even when the answer is false, so callers may use it only after true.
  spot = document.spotAt(offset);
  return (spot.kind == Spot::RoomDigits || spot.kind == Spot::ExitValue) && isValidRoom(spot.room);
}

}  // namespace

Json completionAt(const Locator& at, std::size_t offset) {
  const std::string& text = at.document().text().text();
  // Searching from `offset - 1` keeps an LF right at the cursor from counting as the start of its
  // line. On the first line rfind gives npos, and adding 1 wraps that to 0.
  const std::size_t lineStart = offset == 0 ? 0 : text.rfind('\n', offset - 1) + 1;
  const std::string_view before = std::string_view(text).substr(lineStart, offset - lineStart);
  Json items = Json::array();
  const std::size_t tab = before.find('\t');
  if (tab == std::string_view::npos) {
    // Typing the key: the room digits so far stay as they are.
    std::size_t digits = 0;
    while (digits < before.size() && isDecimalDigit(before[digits])) ++digits;
    // A key that already has its tab must not get a second one; otherwise the tab is inserted with
    // the key, ready for the value.
    const bool tabFollows = offset < text.size() && text[offset] == '\t';
    const std::string after = tabFollows ? "" : "\t";
    for (const RoomKey& key : ROOM_KEYS) {
      // Replaces from the end of the digits to the cursor: with "12Na" typed, "Na" gives way to
      // the key and "12" stays.
      items.push_back(item(at, lineStart + digits, offset, std::string(key.key),
                           std::string(key.key) + after, COMPLETION_FIELD));
    }
    if (digits == 0) {
      items.push_back(item(at, lineStart, offset, std::string(ZONE_NUMBER_KEY),
                           std::string(ZONE_NUMBER_KEY) + after, COMPLETION_FIELD));
    }
    return items;
  }
  // Only the text before the cursor is split, so the key is known even while the value is half
  // typed.
  const ZoneLine split = splitZoneLine(before);
  if (split.roomKey == nullptr) return items;
  const std::size_t valueStart = lineStart + tab + 1;
  if (split.roomKey->kind == KeyKind::DoorFlag) {
    items.push_back(item(at, valueStart, offset, "True", "True", COMPLETION_KEYWORD));
  } else if (LineParts::exitOf(split.roomKey) != nullptr) {
    const ZoneDocument& document = at.document();
    // Walking the table by number offers each defined room once, however many lines set its
    // fields.
    for (int32_t room = 0; room < MAX_ROOMS; ++room) {
      if (!document.defined(room)) continue;
      Json entry = item(at, valueStart, offset, std::to_string(room), std::to_string(room),
                        COMPLETION_VALUE);
      entry["detail"] = document.roomName(room);
      // In the order of the rooms, not of their numbers' text.
      std::string order = std::to_string(room);
      // Clients sort by text, where "10" comes before "9". Padding to three digits gives "009" and
      // "010"; the min keeps the unsigned subtraction from wrapping on a longer number.
      entry["sortText"] = std::string(3 - std::min<std::size_t>(order.size(), 3), '0') + order;
      // Lets a builder find the room by typing its name as well as its number.
      entry["filterText"] = std::to_string(room) + " " + document.roomName(room);
      items.push_back(std::move(entry));
    }
    Json none = item(at, valueStart, offset, "-1", "-1", COMPLETION_VALUE);
    none["detail"] = "no exit";
    // "~" sorts after the digits, which puts "no exit" below the rooms.
    none["sortText"] = "~";
    items.push_back(std::move(none));
  }
  return items;
}

Answer prepareRenameAt(const Locator& at, std::size_t offset) {
  Spot spot;
  if (!renamable(at.document(), offset, spot)) return {};
  return Answer(
      Json{{"range", at.range(spot.from, spot.to)}, {"placeholder", std::to_string(spot.room)}});
}

Answer renameAt(const Locator& at, std::size_t offset, const std::string& newName) {
  const ZoneDocument& document = at.document();
  Spot spot;
  if (!renamable(document, offset, spot))
    return Answer::failed(error_code::REQUEST_FAILED, "no room number stands here to rename");
  const int32_t old = spot.room;
  // Blanks around the number are forgiven; anything else is no room number.
  const std::size_t first = newName.find_first_not_of(' ');
  const std::size_t last = newName.find_last_not_of(' ');
  const std::string typed =
      first == std::string::npos ? "" : newName.substr(first, last - first + 1);
  // Nine digits at most keep the value within 32 bits, as 999999999 is below 2147483647. Length is
  // tested before textToInt sees the text.
  bool digits = !typed.empty() && typed.size() <= 9;
  for (const char c : typed) digits = digits && isDecimalDigit(c);
  if (!digits) {
    return Answer::failed(error_code::REQUEST_FAILED,
                          "'" + typed + "' is no room number: rooms are numbered " + TABLE_ROOMS);
  }
  const int32_t renumbered = textToInt(typed);
  // The number is written afresh from its value, so "007" is put into the zone as "7".
  const std::string number = std::to_string(renumbered);
  if (!isValidRoom(renumbered)) {
    return Answer::failed(error_code::REQUEST_FAILED, "room " + number + " is " + OUTSIDE_TABLE +
                                                          ", the rooms the emulator has");
  }
  const auto& lines = document.lines();
  // Renaming a room to its own number skips the checks below, which would find it taken by itself,
  // and ends in an empty list of edits.
  if (renumbered != old) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A keyed line without digits belongs to room 0, so it takes that number and no other.
      if (lines[i].room == renumbered && (lines[i].digitsEnd > lines[i].start || renumbered == 0) &&
          lines[i].key != nullptr) {
        std::string taken =
            "room " + number + " is taken: line " + std::to_string(i + 1) + " sets a field of it";
        if (document.defined(renumbered)) taken += " (" + document.roomName(renumbered) + ")";
        return Answer::failed(error_code::REQUEST_FAILED, taken);
      }
    }
    // Room numbers must stay below the line count: in a file of 50 lines, 49 is the highest that
    // is accepted.
    if (renumbered >= document.analysis().lineCount) {
      return Answer::failed(error_code::REQUEST_FAILED,
                            "room " + number + " is at or past the file's " +
                                std::to_string(document.analysis().lineCount) +
                                " lines: the emulator would ignore its lines without a word");
    }
  }
  Json edits = Json::array();
  if (renumbered != old) {
    for (const LineParts& line : lines) {
      // The zone number's line belongs to no room and must keep its text, even when room 0 is
      // renamed.
      if (line.room != old || line.zoneNumber) continue;
      if (line.digitsEnd > line.start) {
        edits.push_back(textEdit(at, line.start, line.digitsEnd, number));
      } else if (old == 0 && line.key != nullptr) {
        // A line without digits is for room 0: it gets the new number in front.
        edits.push_back(textEdit(at, line.start, line.start, number));
      }
    }
    for (const LineParts& line : lines) {
      // Compares the value as a number, cut at a NUL, rather than as text, so an exit written "07"
      // also follows room 7. A line of the old room that leads back to it gets two edits, one here
      // and one for its digits.
      if (!line.isExit() || textToInt(upToNul(document.value(line))) != old) continue;
      const auto [from, to] = document.numberIn(line);
      edits.push_back(textEdit(at, from, to, number));
    }
  }
  Json changes = Json::object();
  changes[document.uri()] = std::move(edits);
  return Answer(Json{{"changes", std::move(changes)}});
}

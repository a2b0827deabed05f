// Hover, definitions, references, the outline and the inlay hints.
#include "lsp/navigation.h"

#include <algorithm>
#include <string>

#include "zone/directions.h"
#include "zone/zone_format.h"

namespace {

// Answers questions about rooms from the analysed zone, working in byte offsets until the Locator
// turns them into protocol positions. Hover, definition and references start from the spot at one
// offset, and the last two accept it only through roomAt(). The outline and the inlay hints walk
// the rooms or lines of the whole document instead. Nothing is remembered between calls.
const std::string TABLE_RANGE = "0 to " + std::to_string(MAX_ROOMS - 1);

// The room named at `offset`, by room digits or an exit's value; false when none is.
bool roomAt(const ZoneDocument& document, std::size_t offset, Spot& spot) {
  // `spot` is filled in even when the answer is false, so callers use its room only after true.
  spot = document.spotAt(offset);
  return spot.kind == Spot::RoomDigits || spot.kind == Spot::ExitValue;
}

// Where a room's first line names it: its digits, or the line itself for room 0's plain lines.
std::pair<std::size_t, std::size_t> roomNamePlace(const LineParts& line) {
  // `12Name` gives the range of `12`, while a bare `Name` gives that of `Name`, up to the TAB.
  if (line.digitsEnd > line.start) return {line.start, line.digitsEnd};
  return {line.start, line.tab};
}

Json plainHover(const Locator& at, const std::string& text, const Spot& spot) {
  return {{"contents", {{"kind", "plaintext"}, {"value", text}}},
          {"range", at.range(spot.from, spot.to)}};
}

// Where an exit to `target` leads, in a few words.
std::string leadsTo(const ZoneDocument& document, int32_t target) {
  // NO_EXIT is asked first because -1 is no valid room either and would be called outside the
  // table. The document is asked only about numbers known to be valid.
  if (target == NO_EXIT) return "no exit";
  if (!isValidRoom(target)) return "outside " + TABLE_RANGE;
  if (!document.defined(target)) return std::string(FREE_ROOM_NAME) + ": no line defines it";
  return document.roomName(target);
}

}  // namespace

std::string keySummary(const RoomKey* key, bool zoneNumberLine) {
  if (zoneNumberLine)
    return "ZoneNumber: the zone's number, shown in the prompt and the exit lists";
  if (key == nullptr) return "";
  const std::string name(key->key);
  // The directions' keys are compared before the kind is looked at, so that exit and door lines
  // are described with their way; the switch below sees only the rest.
  for (const DirectionInfo& d : DIRECTIONS) {
    const std::string way(d.word);
    if (key->key == d.exitKey) return name + ": the room that " + way + " leads to, -1 for no exit";
    if (key->key == d.doorExistsKey)
      return name + ": exactly True puts a door on the " + way +
             " exit, shown as A closed '...' instead of the room it leads to";
    if (key->key == d.doorNameKey)
      return name + ": the name of the door on the " + way + " exit, as the exit list shows it";
    if (key->key == d.keyKey)
      return name + ": the number of the key to the door on the " + way + " exit; never shown";
  }
  switch (key->kind) {
    case KeyKind::Name:
      return name + ": the room's name, shown first on arriving; the last Name line wins";
    case KeyKind::Description:
      return name + ": one line of the room's description; its lines add up";
    default:
      return name + ": kept with the room, never shown";
  }
}

Json hoverAt(const Locator& at, std::size_t offset) {
  const ZoneDocument& document = at.document();
  const Spot spot = document.spotAt(offset);
  switch (spot.kind) {
    case Spot::Nothing:
      return nullptr;
    case Spot::Key: {
      const LineParts& line = document.lines()[spot.line];
      return plainHover(at, keySummary(line.key, line.zoneNumber), spot);
    }
    case Spot::RoomDigits:
    case Spot::ExitValue:
      break;
  }
  if (spot.room == NO_EXIT && spot.kind == Spot::ExitValue)
    return plainHover(at, "-1: no exit this way", spot);
  if (!isValidRoom(spot.room)) {
    return plainHover(at,
                      "room " + std::to_string(spot.room) + " lies outside " + TABLE_RANGE +
                          ", the rooms the emulator has",
                      spot);
  }
  return plainHover(at, roomView(document.analysis(), spot.room), spot);
}

Json definitionAt(const Locator& at, std::size_t offset) {
  const ZoneDocument& document = at.document();
  Spot spot;
  if (!roomAt(document, offset, spot)) return nullptr;
  const auto first = document.firstLineOf(spot.room);
  if (!first) return nullptr;
  const auto [from, to] = roomNamePlace(document.lines()[*first]);
  return at.location(from, to);
}

Json referencesAt(const Locator& at, std::size_t offset, bool withDeclaration) {
  const ZoneDocument& document = at.document();
  Spot spot;
  // A number outside the table gives null, as no room at all does, but a valid room that nothing
  // leads to gives an array, perhaps an empty one.
  if (!roomAt(document, offset, spot) || !isValidRoom(spot.room)) return nullptr;
  Json found = Json::array();
  if (withDeclaration) {
    // A room that no line defines has no declaration to add, yet the exits into it are still
    // listed.
    if (const auto first = document.firstLineOf(spot.room)) {
      const auto [from, to] = roomNamePlace(document.lines()[*first]);
      found.push_back(at.location(from, to));
    }
  }
  for (const std::size_t index : document.exitsInto(spot.room)) {
    const auto [from, to] = document.numberIn(document.lines()[index]);
    found.push_back(at.location(from, to));
  }
  return found;
}

Json documentSymbols(const Locator& at) {
  const ZoneDocument& document = at.document();
  // Collected by room number, then sorted by first line: rooms 3 and 7 beginning at line indexes 5
  // and 0 give (5, 3), (0, 7), and the outline shows 7 before 3.
  std::vector<std::pair<std::size_t, int32_t>> byFirstLine;
  for (int32_t room = 0; room < MAX_ROOMS; ++room)
    if (const auto first = document.firstLineOf(room)) byFirstLine.emplace_back(*first, room);
  std::sort(byFirstLine.begin(), byFirstLine.end());
  Json symbols = Json::array();
  constexpr int SYMBOL_KIND_STRUCT = 23;
  for (const auto& [first, room] : byFirstLine) {
    const std::vector<std::size_t> lines = document.linesOf(room);
    const LineParts& opening = document.lines()[first];
    // The range runs on to the room's last line, across other rooms' lines in between. It ends no
    // earlier than the opening line, since the protocol wants selectionRange inside range.
    const LineParts& last = document.lines()[lines.empty() ? first : lines.back()];
    const auto [from, to] = roomNamePlace(opening);
    symbols.push_back({{"name", std::to_string(room) + " " + document.roomName(room)},
                       {"kind", SYMBOL_KIND_STRUCT},
                       {"range", at.range(opening.start, std::max(last.end, opening.end))},
                       {"selectionRange", at.range(from, to)}});
  }
  return symbols;
}

Json inlayHints(const Locator& at, std::size_t from, std::size_t to) {
  const ZoneDocument& document = at.document();
  Json hints = Json::array();
  for (const LineParts& line : document.lines()) {
    // A line that only touches the range at either end still counts.
    if (line.end < from || line.start > to || !line.applies || !line.isExit()) continue;
    const auto [numberFrom, numberTo] = document.numberIn(line);
    if (numberFrom == numberTo) continue;
    // CRs after the number are left out, so that the hint stands before them.
    std::size_t end = line.end;
    while (end > numberTo && document.text().text()[end - 1] == '\r') --end;
    // Read from this line's own value, not from the room's analysed exit, which another line may
    // have set.
    const int32_t target = textToInt(upToNul(document.value(line)));
    hints.push_back({{"position", at.position(end)},
                     {"label", "→ " + leadsTo(document, target)},
                     {"paddingLeft", true}});
  }
  return hints;
}

// Hover over a room or a key.
#include "lsp/hover.h"

#include <string>

#include "zone/directions.h"
#include "zone/limit_text.h"
#include "zone/zone_format.h"

namespace {

// The range covers the whole spot, from `spot.from` to `spot.to`, so the editor can mark the text
// that the hover is about.
Json plainHover(const Locator& at, const std::string& text, const Spot& spot) {
  return {{"contents", {{"kind", "plaintext"}, {"value", text}}},
          {"range", at.range(spot.from, spot.to)}};
}

}  // namespace

std::string keySummary(const RoomKey* key, bool zoneNumberLine) {
  // Tested ahead of the null check, so a ZoneNumber line gets its text even when `key` is null.
  if (zoneNumberLine)
    return "ZoneNumber: the zone's number, shown in the prompt and the exit lists";
  if (key == nullptr) return "";
  const std::string name(key->key);
  // Keys tied to a direction are matched by their text against each row of DIRECTIONS; only a key
  // that no row claims reaches the switch on its kind below.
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

// Key spots are answered from the parsed line alone. Room digits and exit values share one path,
// which turns the spot's number into a room view or a sentence saying why there is none.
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
  // Only an exit's value can mean "no exit"; room digits with the same number go on to the range
  // check.
  if (spot.room == NO_EXIT && spot.kind == Spot::ExitValue)
    return plainHover(at, "-1: no exit this way", spot);
  // Must come before `roomView`, so that it is asked only for room numbers within the table.
  if (!isValidRoom(spot.room)) {
    return plainHover(at,
                      "room " + std::to_string(spot.room) + " lies " + OUTSIDE_TABLE +
                          ", the rooms the emulator has",
                      spot);
  }
  return plainHover(at, roomView(document.analysis(), spot.room), spot);
}

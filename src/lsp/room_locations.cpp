// Definitions, references and the outline.
#include "lsp/room_locations.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lsp/room_places.h"
#include "zone/room_table.h"

namespace {

// The room named at `offset`, by room digits or an exit's value; false when none is.
bool roomAt(const ZoneDocument& document, std::size_t offset, Spot& spot) {
  // `spot` is overwritten even when the answer is false, so callers look at its room only after a
  // true result.
  spot = document.spotAt(offset);
  return spot.kind == Spot::RoomDigits || spot.kind == Spot::ExitValue;
}

}  // namespace

Json definitionAt(const Locator& at, std::size_t offset) {
  const ZoneDocument& document = at.document();
  Spot spot;
  if (!roomAt(document, offset, spot)) return nullptr;
  // An exit may name a room that this document does not define; there is then no place to go to,
  // and the result is null.
  const auto first = document.firstLineOf(spot.room);
  if (!first) return nullptr;
  const auto [from, to] = roomNamePlace(document.lines()[*first]);
  return at.location(from, to);
}

Json referencesAt(const Locator& at, std::size_t offset, bool withDeclaration) {
  const ZoneDocument& document = at.document();
  Spot spot;
  // An exit's value can be any number in the text, so one that is no valid room is refused before
  // the search. A valid room that no exit leads into gives an empty array, not null.
  if (!roomAt(document, offset, spot) || !isValidRoom(spot.room)) return nullptr;
  Json found = Json::array();
  if (withDeclaration) {
    // The declaration comes first in the list, and is silently left out for a room without lines
    // of its own.
    if (const auto first = document.firstLineOf(spot.room)) {
      const auto [from, to] = roomNamePlace(document.lines()[*first]);
      found.push_back(at.location(from, to));
    }
  }
  for (const std::size_t index : document.exitsInto(spot.room)) {
    // Marks only the number in the exit's line, not the whole line.
    const auto [from, to] = document.numberIn(document.lines()[index]);
    found.push_back(at.location(from, to));
  }
  return found;
}

Json documentSymbols(const Locator& at) {
  const ZoneDocument& document = at.document();
  Json symbols = Json::array();
  for (const auto& [first, room] : roomsInOrder(document)) {
    const auto [from, to] = roomNamePlace(document.lines()[first]);
    // `range` takes in the room's whole span and `selectionRange` only its name; the protocol
    // requires the second to lie within the first.
    const auto span = roomSpan(document, room);
    symbols.push_back({{"name", roomLabel(document, room)},
                       {"kind", ROOM_SYMBOL_KIND},
                       {"range", at.range(span->first, span->second)},
                       {"selectionRange", at.range(from, to)}});
  }
  return symbols;
}

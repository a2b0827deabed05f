// Definitions, references and the outline.
#include "lsp/room_locations.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "zone/room_table.h"

namespace {

// The room named at `offset`, by room digits or an exit's value; false when none is.
bool roomAt(const ZoneDocument& document, std::size_t offset, Spot& spot) {
  spot = document.spotAt(offset);
  return spot.kind == Spot::RoomDigits || spot.kind == Spot::ExitValue;
}

// Where a room's first line names it: its digits, or the line itself for room 0's plain lines.
std::pair<std::size_t, std::size_t> roomNamePlace(const LineParts& line) {
  if (line.digitsEnd > line.start) return {line.start, line.digitsEnd};
  return {line.start, line.tab};
}

}  // namespace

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
  if (!roomAt(document, offset, spot) || !isValidRoom(spot.room)) return nullptr;
  Json found = Json::array();
  if (withDeclaration) {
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
  std::vector<std::pair<std::size_t, int32_t>> byFirstLine;
  for (int32_t room = 0; room < MAX_ROOMS; ++room)
    if (const auto first = document.firstLineOf(room)) byFirstLine.emplace_back(*first, room);
  std::sort(byFirstLine.begin(), byFirstLine.end());
  Json symbols = Json::array();
  constexpr int SYMBOL_KIND_STRUCT = 23;
  for (const auto& [first, room] : byFirstLine) {
    const std::vector<std::size_t> lines = document.linesOf(room);
    const LineParts& opening = document.lines()[first];
    const LineParts& last = document.lines()[lines.empty() ? first : lines.back()];
    const auto [from, to] = roomNamePlace(opening);
    symbols.push_back({{"name", std::to_string(room) + " " + document.roomName(room)},
                       {"kind", SYMBOL_KIND_STRUCT},
                       {"range", at.range(opening.start, std::max(last.end, opening.end))},
                       {"selectionRange", at.range(from, to)}});
  }
  return symbols;
}

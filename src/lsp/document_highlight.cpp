// Highlighting a room's lines and the exits into it.
#include "lsp/document_highlight.h"

#include "zone/room_table.h"

namespace {

// The protocol's DocumentHighlightKind values for a place that is read and one that is written.
constexpr int HIGHLIGHT_READ = 2;
constexpr int HIGHLIGHT_WRITE = 3;

}  // namespace

Json documentHighlights(const Locator& at, std::size_t offset) {
  const ZoneDocument& document = at.document();
  const Spot spot = document.spotAt(offset);
  // Digits and exit values can hold any number, so the room is checked against the table before
  // its lines and exits are looked up.
  if ((spot.kind != Spot::RoomDigits && spot.kind != Spot::ExitValue) || !isValidRoom(spot.room))
    return nullptr;
  Json found = Json::array();
  for (const std::size_t index : document.linesOf(spot.room)) {
    const LineParts& line = document.lines()[index];
    found.push_back({{"range", at.range(line.start, line.end)}, {"kind", HIGHLIGHT_WRITE}});
  }
  for (const std::size_t index : document.exitsInto(spot.room)) {
    // Marks the number alone, where the lines above are marked from start to end.
    const auto [from, to] = document.numberIn(document.lines()[index]);
    found.push_back({{"range", at.range(from, to)}, {"kind", HIGHLIGHT_READ}});
  }
  return found;
}

// Folding a room's run of lines.
#include "lsp/folding.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "lsp/room_places.h"
#include "zone/zone_format.h"

Json foldingRanges(const Locator& at) {
  const ZoneDocument& document = at.document();
  const auto& lines = document.lines();
  const std::size_t read = std::min(lines.size(), static_cast<std::size_t>(MAX_ZONE_LINES));
  Json ranges = Json::array();
  for (std::size_t first = 0; first < read;) {
    const std::optional<int32_t> room = roomOfLine(lines[first]);
    // Extends the run while the next line names the same room. A room taken up again further down
    // gets a second fold, and a line of no room is a run by itself.
    std::size_t last = first;
    while (room && last + 1 < read && roomOfLine(lines[last + 1]) == room) ++last;
    if (last > first) {
      // In the editor's lines: a lone CR may end one within the emulator's.
      const int64_t from = at.document().text().positionOf(lines[first].start, at.encoding()).line;
      const int64_t to = at.document().text().positionOf(lines[last].end, at.encoding()).line;
      // A fold within a single editor line would hide nothing, so it is left out.
      if (to > from)
        ranges.push_back({{"startLine", from},
                          {"endLine", to},
                          {"kind", "region"},
                          {"collapsedText", roomLabel(document, *room)}});
    }
    // Starts after the run just handled, so folds never overlap and each line is looked at in one
    // run only.
    first = last + 1;
  }
  return ranges;
}

// The inlay hints after the exits.
#include "lsp/inlay_hints.h"

#include <string>

#include "zone/limit_text.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"

namespace {

// Where an exit to `target` leads, in a few words.
std::string leadsTo(const ZoneDocument& document, int32_t target) {
  // The order matters: -1 is told apart before the range check, and the room's name is read only
  // once the number is valid and some line defines it.
  if (target == NO_EXIT) return "no exit";
  if (!isValidRoom(target)) return OUTSIDE_TABLE;
  if (!document.defined(target)) return std::string(FREE_ROOM_NAME) + ": no line defines it";
  return document.roomName(target);
}

}  // namespace

Json inlayHints(const Locator& at, std::size_t from, std::size_t to) {
  const ZoneDocument& document = at.document();
  Json hints = Json::array();
  for (const LineParts& line : document.lines()) {
    // Both ends are inclusive: for 10 to 20, a line ending at 10 or starting at 20 is kept, one
    // ending at 9 is not.
    if (line.end < from || line.start > to || !line.applies || !line.isExit()) continue;
    const auto [numberFrom, numberTo] = document.numberIn(line);
    if (numberFrom == numberTo) continue;
    // Steps back over trailing CRs so the hint stands before them, but never into the number:
    // "0North\t1\r" moves from 9 to 8.
    std::size_t end = line.end;
    while (end > numberTo && document.text().text()[end - 1] == '\r') --end;
    const int32_t target = textToInt(upToNul(document.value(line)));
    hints.push_back({{"position", at.position(end)},
                     {"label", "→ " + leadsTo(document, target)},
                     {"paddingLeft", true}});
  }
  return hints;
}

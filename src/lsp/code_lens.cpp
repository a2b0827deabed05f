// The lens above each room.
#include "lsp/code_lens.h"

#include <vector>

#include "lsp/feature_text.h"
#include "lsp/room_places.h"

Json codeLenses(const Locator& at) {
  const ZoneDocument& document = at.document();
  Json lenses = Json::array();
  for (const auto& [first, room] : roomsInOrder(document)) {
    const auto [from, to] = roomNamePlace(document.lines()[first]);
    Json exits = Json::array();
    // The click's list and the count in the title both come from `into`, so they agree; a room
    // that no exit leads to still gets its lens, with an empty list.
    const std::vector<std::size_t> into = document.exitsInto(room);
    for (const std::size_t index : into) {
      const auto [numberFrom, numberTo] = document.numberIn(document.lines()[index]);
      // Each location covers just the number in the exit's value, not the whole line, so the list
      // points at the room number itself.
      exits.push_back(at.location(numberFrom, numberTo));
    }
    const std::string title = roomLensTitle(into.size(), document.analysis().stepsFromRoom0[room]);
    lenses.push_back(
        {{"range", at.range(from, to)},
         {"command",
          {{"title", title},
           {"command", SHOW_REFERENCES_COMMAND},
           {"arguments", Json::array({document.uri(), at.position(from), std::move(exits)})}}}});
  }
  return lenses;
}

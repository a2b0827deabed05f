// Where the map places one room from another, in words.
#include "zonecheck/offset_text.h"

#include <cstdlib>

#include "zone/directions.h"

std::string describeOffset(const GridCell& from, const GridCell& to) {
  std::string text;
  // The sign picks the word and the number is written without it: from x 2 to x 0 is -2, which
  // gives "2 west". An axis without a difference adds nothing.
  const auto add = [&](int amount, const DirectionInfo& plus, const DirectionInfo& minus) {
    if (amount == 0) return;
    if (!text.empty()) text += ", ";
    text +=
        std::to_string(std::abs(amount)) + " " + std::string(amount > 0 ? plus.word : minus.word);
  };
  add(to.x - from.x, directionInfo(Direction::East), directionInfo(Direction::West));
  add(to.y - from.y, directionInfo(Direction::North), directionInfo(Direction::South));
  add(to.level - from.level, directionInfo(Direction::Up), directionInfo(Direction::Down));
  if (text.empty()) return "the same cell";
  // Turns the last ", " into " and ": "2 west, 1 north, 3 up" becomes "2 west, 1 north and 3 up".
  const std::size_t last = text.rfind(", ");
  if (last != std::string::npos) text.replace(last, 2, " and ");
  return text;
}

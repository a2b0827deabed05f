// The room view and the exit list.
#include "view/room_view.h"

#include <iostream>
#include <string_view>

#include "zone/room_table.h"

namespace {

// Indexed by Direction; each label is the word padded to six, then "- ".
constexpr std::string_view EXIT_LABELS[DIRECTION_COUNT] = {
    "North - ", "East  - ", "South - ", "West  - ", "Up    - ", "Down  - ",
};

}  // namespace

void showRoom(int32_t zone, int32_t room) {
  if (!isValidRoom(room)) return;
  const Room& shown = rooms[room];
  std::cout << shown.name << std::endl << shown.description;
  listExits(zone, room);
}

void listExits(int32_t zone, int32_t room) {
  if (!isValidRoom(room)) return;
  const Room& shown = rooms[room];
  std::cout << "Obvious exits (room: [" << zone << ":" << room << "]):" << std::endl;
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const DirectionFields& direction = DIRECTIONS[d];
    const int32_t target = shown.*direction.exit;
    if (target == NO_EXIT) continue;
    std::cout << EXIT_LABELS[d];
    // A door hides the target's name, never the exit.
    if (shown.*direction.doorExists) {
      std::cout << "A closed '" << shown.*direction.doorName << "'";
    } else if (isValidRoom(target)) {
      std::cout << rooms[target].name;
    } else {
      std::cout << "***INVALID***";
    }
    std::cout << "  [" << zone << ":" << target << "]" << std::endl;
  }
}

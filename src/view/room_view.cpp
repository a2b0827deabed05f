// The room view and the exit list.
#include "view/room_view.h"

#include <iostream>

#include "zone/directions.h"
#include "zone/room_table.h"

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
  for (const DirectionInfo& direction : DIRECTIONS) {
    const int32_t target = shown.*direction.exit;
    if (target == NO_EXIT) continue;
    std::cout << direction.exitLabel;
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

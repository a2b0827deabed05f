// The room view and the exit list.
#include "view/room_view.h"

#include "platform/output.h"
#include "zone/directions.h"
#include "zone/emulator_zone.h"

void showRoom(int32_t zone, int32_t room) {
  if (!isValidRoom(room)) return;
  const Room& shown = rooms[room];
  // No line end is added after the description: without one of its own, the exit header follows on
  // the same line.
  standardOutput() << shown.name << endLine << shown.description;
  listExits(zone, room);
}

void listExits(int32_t zone, int32_t room) {
  if (!isValidRoom(room)) return;
  const Room& shown = rooms[room];
  Output& out = standardOutput();
  out << "Obvious exits (room: [" << zone << ":" << room << "]):" << endLine;
  for (const DirectionInfo& direction : DIRECTIONS) {
    const int32_t target = shown.*direction.exit;
    // Skips the whole line, so a door without an exit is not shown.
    if (target == NO_EXIT) continue;
    out << direction.exitLabel;
    // A door hides the target's name, never the exit.
    if (shown.*direction.doorExists) {
      // Does not look up the target, so a number outside the table does no harm behind a door.
      out << "A closed '" << shown.*direction.doorName << "'";
    } else if (isValidRoom(target)) {
      out << rooms[target].name;
    } else {
      out << "***INVALID***";
    }
    out << "  [" << zone << ":" << target << "]" << endLine;
  }
}

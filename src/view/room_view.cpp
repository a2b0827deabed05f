// The room view and the exit list.
#include "view/room_view.h"

#include "zone/directions.h"
#include "zone/emulator_zone.h"

void showRoom(const RoomTable& table, int32_t zone, int32_t room, Output& out) {
  if (!isValidRoom(room)) return;
  const Room& shown = table[room];
  // No line end follows the description: one that lacks its own runs straight into the exit
  // header.
  out << shown.name << endLine << shown.description;
  listExits(table, zone, room, out);
}

void listExits(const RoomTable& table, int32_t zone, int32_t room, Output& out) {
  if (!isValidRoom(room)) return;
  const Room& shown = table[room];
  out << "Obvious exits (room: [" << zone << ":" << room << "]):" << endLine;
  for (const DirectionInfo& direction : DIRECTIONS) {
    // Each DIRECTIONS entry holds pointers to members of Room, so one loop serves every direction
    // and the table's order is the printed order.
    const int32_t target = shown.*direction.exit;
    if (target == NO_EXIT) continue;
    out << direction.exitLabel;
    // A door hides the target's name, never the exit.
    if (shown.*direction.doorExists) {
      out << "A closed '" << shown.*direction.doorName << "'";
    } else if (isValidRoom(target)) {
      out << table[target].name;
    } else {
      out << "***INVALID***";
    }
    // The target's number is printed in all three cases, even behind a door or outside the table.
    out << "  [" << zone << ":" << target << "]" << endLine;
  }
}

void showRoom(int32_t zone, int32_t room) { showRoom(rooms, zone, room, standardOutput()); }

void listExits(int32_t zone, int32_t room) { listExits(rooms, zone, room, standardOutput()); }

// How a room and its exits are shown on the console.
#pragma once

#include <cstdint>

#include "platform/output.h"
#include "zone/room_table.h"

// Prints room `room` of `table` on `out`: its name, its description and its exit list. `zone`
// is only printed. Prints nothing for a room outside 0..199.
void showRoom(const RoomTable& table, int32_t zone, int32_t room, Output& out);

// Prints the exit header and one line per existing exit of room `room` of `table`, North to
// Down, each with its target's name in `table`. An exit without a door whose target lies
// outside 0..199 shows "***INVALID***" as the target's name. Prints nothing for a room
// outside 0..199.
void listExits(const RoomTable& table, int32_t zone, int32_t room, Output& out);

// The same for the emulator: its own table, on standard output.
void showRoom(int32_t zone, int32_t room);
void listExits(int32_t zone, int32_t room);

// How a room and its exits are shown on the console.
#pragma once

#include <cstdint>

// Prints the room's name, its description and its exit list. `zone` is only printed.
// Prints nothing for a room outside 0..199.
void showRoom(int32_t zone, int32_t room);

// Prints the exit header and one line per existing exit, North to Down. An exit without a
// door whose target lies outside 0..199 shows "***INVALID***" as the target's name.
// Prints nothing for a room outside 0..199.
void listExits(int32_t zone, int32_t room);

// The emulator's zone: the process-wide room table and zone number that the loader fills and
// the shell walks. zonecheck never includes this: it holds its zones as values.
#pragma once

#include <cstdint>

#include "zone/room_table.h"

extern RoomTable rooms;
// The number of the loaded zone; 0 until a zone file sets it. Only the loader writes it.
extern int32_t zoneNumber;

// Puts every slot of the emulator's table into its free state; leaves zoneNumber alone.
inline void resetRooms() { resetRooms(rooms); }

// What zonecheck makes of one open document: its findings and the room table its lines build.
// The one place where the language server reaches into zonecheck and the room table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zone/room_table.h"
#include "zonecheck/diagnostic.h"

struct Analysis {
  Analysis() { resetRooms(rooms); }

  std::vector<Diagnostic> diagnostics;  // in line order, as `zonecheck FILE` reports them
  RoomTable rooms;                      // as the emulator would load them
  int32_t zoneNumber = 0;
  bool defined[MAX_ROOMS] = {};       // rooms that at least one line set a field of
  int64_t firstLine[MAX_ROOMS] = {};  // each defined room's first line, counted from 1
  int64_t lineCount = 0;              // the LFs of the text: its lines for the emulator
};

// Reads `bytes` as zonecheck reads a zone file and checks them. Never throws on the bytes.
Analysis analyse(std::string_view bytes);

// Room `room` of the analysed zone as the emulator shows it on arriving there: its name,
// description and exit list, byte for byte. Empty for a room outside 0..199.
std::string roomView(const Analysis& analysis, int32_t room);

// The room key (or, without room digits, ZoneNumber) that an unknown `key` probably meant, as
// zonecheck's "did you mean" names it; empty when none.
std::string meantKey(std::string_view key, bool withRoomDigits);

// Zone text as UTF-8, the way zonecheck shows it.
std::string asUtf8(std::string_view bytes);

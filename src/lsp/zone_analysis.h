// What zonecheck makes of one open document: its findings and the room table its lines build.
// The one place where the language server reaches into zonecheck and the room table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zone/room_table.h"
#include "zonecheck/diagnostic.h"

struct Analysis {
  Analysis() { resetRooms(rooms); }
  // Holds `table` as its rooms, without putting free rooms there first.
  explicit Analysis(RoomTable&& table) : rooms(std::move(table)) {}

  std::vector<Diagnostic> diagnostics;  // in line order, as `zonecheck FILE` reports them
  RoomTable rooms;                      // as the emulator would load them
  int32_t zoneNumber = 0;
  bool defined[MAX_ROOMS] = {};       // rooms that at least one line set a field of
  int64_t firstLine[MAX_ROOMS] = {};  // each defined room's first line, counted from 1
  int64_t lineCount = 0;              // the LFs of the text: its lines for the emulator
  // The fewest exits from room 0 to each room, as the walk through the zone takes them; -1
  // for a room that no chain of exits from room 0 reaches.
  int stepsFromRoom0[MAX_ROOMS] = {};
};

// Reads `bytes` as zonecheck reads a zone file and checks them. Never throws on the bytes.
Analysis analyse(std::string_view bytes);

// The SVG map of `bytes` as `zonecheck --svg` draws the file, titled with the file's `name`,
// without the XML declaration: it starts at <svg.
std::string zoneMapSvg(std::string_view bytes, const std::string& name);

// Room `room` of the analysed zone as the emulator shows it on arriving there: its name,
// description and exit list, byte for byte. Empty for a room outside 0..199.
std::string roomView(const Analysis& analysis, int32_t room);

// The room key (or, without room digits, ZoneNumber) that an unknown `key` probably meant, as
// zonecheck's "did you mean" names it; empty when none.
std::string meantKey(std::string_view key, bool withRoomDigits);

// Zone text as UTF-8, the way zonecheck shows it.
std::string asUtf8(std::string_view bytes);

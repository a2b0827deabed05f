// zonecheck's checks: everything in a zone file that the emulator would pass over in silence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zonecheck/checks.h"
#include "zonecheck/grid_layout.h"

// A line that tells more about a diagnostic: where a field was first set, where a room begins.
struct Note {
  int64_t line = 1;
  std::string message;
};

// One finding. Its texts are ready to print: the zone's bytes in them are UTF-8, with control
// bytes escaped.
struct Diagnostic {
  int64_t line = 1;  // counted from 1; a finding about a room stands at the room's first line
  Check check = Check::EmptyLine;
  std::string message;
  std::vector<Note> notes;

  bool error() const { return checkInfo(check).error; }
  std::string_view name() const { return checkInfo(check).name; }
};

struct ZoneCheck {
  std::vector<Diagnostic> diagnostics;  // in line order
  bool defined[MAX_ROOMS] = {};         // rooms that at least one line set a field of
  bool reached[MAX_ROOMS] = {};         // defined rooms that a chain of exits from room 0 reaches
  bool cutAtLineLimit[MAX_ROOMS] = {};  // defined rooms with lines past MAX_ZONE_LINES too
  int64_t firstLine[MAX_ROOMS] = {};    // the first line that set a field of the room, or 0
  int roomsDefined = 0;
  GridLayout layout;  // the map of the defined rooms, which the map's checks judged
};

// Applies the file's first MAX_ZONE_LINES lines to the room table exactly as the loader does
// (the table and zoneNumber are left filled) and checks what came of them. Lines that `file`
// keeps past MAX_ZONE_LINES are read only to name the rooms they would have defined.
ZoneCheck checkZone(const ZoneFile& file);

// A known key that `key` probably meant, or an empty string: the same key in another case or
// with blanks around it, or one within two edits.
std::string suggestKey(std::string_view key);
// The same for a key without room digits, which may also have meant ZoneNumber.
std::string suggestKeyOrZoneNumber(std::string_view key);

// Numbers in short ranges, for rooms and lines: {4, 5, 6, 7, 30} is "4–7, 30", {4, 5} is "4, 5".
// `numbers` is in increasing order.
std::string shortRanges(const std::vector<int64_t>& numbers);

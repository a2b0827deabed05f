// zonecheck's checks: everything in a zone file that the emulator would pass over in silence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zone/room_table.h"
#include "zone/zone_file.h"

struct Diagnostic {
  int64_t line = 0;   // counted from 1; 0 for a check about the zone as a whole
  int32_t room = -1;  // the room a zone-wide check is about, or -1
  bool error = false;
  std::string message;
};

struct ZoneCheck {
  std::vector<Diagnostic> diagnostics;    // lines in file order, then the zone-wide ones
  bool defined[MAX_ROOMS] = {};  // rooms that at least one line set a field of
  int roomsDefined = 0;
};

// Applies the file's lines to the room table exactly as the loader does (the table and
// zoneNumber are left filled) and checks what came of them.
ZoneCheck checkZone(const ZoneFile& file);

// A known key that `key` probably meant, or an empty string: the same key in another case or
// with blanks around it, or one within two edits.
std::string suggestKey(std::string_view key);

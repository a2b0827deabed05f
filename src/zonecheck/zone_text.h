// A zone as text, room by room, for version control: `git diff` and `git log -p` through
// zonecheck --textconv show which room changed and how, not which line. Every room the emulator
// loads, in order of number, each field on a line of its own under its room's line; then the
// lines the emulator does not load, so that an edit to one of them shows too.
#pragma once

#include <ostream>
#include <string>

#include "zone/zone.h"
#include "zonecheck/zone_check.h"

// The room-by-room text of `zone`, which `check` checked.
void writeZoneText(std::ostream& out, const Zone& zone, const ZoneCheck& check);

// Reads the file `path` and writes its room-by-room text to `out`; gives back 0, or 2 when it
// cannot be read, which is said on `problems`.
int writeTextconv(const std::string& path, std::ostream& out, std::ostream& problems);

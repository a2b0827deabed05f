// A zone as text, room by room, for version control: `git diff` and `git log -p` through
// zonecheck --textconv show which room changed and how, not which line. Every room the emulator
// loads, in order of number, each field on a line of its own under its room's line; then the
// lines the emulator does not load, so that an edit to one of them shows too. What lies past the
// lines the emulator reads is shown up to SHOWN_PAST_LAST_LINE bytes, and the rest as its size
// ("… 1.9 GB more"): git holds the whole text, and a binary file mistaken for a zone would
// otherwise fill memory. The file is written as it is read.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "zone/zone.h"
#include "zonecheck/zone_check.h"

// The most bytes of the lines past the emulator's last line (and of the text after the last
// LF) that the text shows.
constexpr int64_t SHOWN_PAST_LAST_LINE = int64_t{1} << 20;

// The room-by-room text of `zone`, which `check` checked.
void writeZoneText(std::ostream& out, const Zone& zone, const ZoneCheck& check);

// Reads the file `path` and writes its room-by-room text to `out`; gives back 0, or 2 when it
// cannot be read, which is said on `problems`.
int writeTextconv(const std::string& path, std::ostream& out, std::ostream& problems);

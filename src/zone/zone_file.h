// Reading a zone file: its two passes and what each of its lines does to the room table.
// The loader prints around these; zonecheck uses them to read a file exactly as the loader does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zone/zone_format.h"

struct ZoneFile {
  int64_t lineCount = 0;           // LF characters: the file's lines
  int64_t characterCount = 0;      // characters read; a CR dropped before an LF does not count
  int64_t unterminated = 0;        // characters after the last LF, which are never a line
  std::vector<std::string> lines;  // the first MAX_ZONE_LINES lines (or as many as kept), no LF
};

// The counting pass: fills the counts. Gives back the errno of a failed open or read, or 0.
int countZoneFile(const char* path, ZoneFile& file);

// The reading pass: keeps the first MAX_ZONE_LINES lines. Gives back an errno, or 0.
int readZoneLines(const char* path, ZoneFile& file);

// Reads the file `path`, or standard input when `path` is null, in one pass: the same counts as
// the two passes, keeping the first `keep` lines. zonecheck reads this way, so that it can read
// standard input and see the lines that lie past MAX_ZONE_LINES. Gives back an errno, or 0.
int readZoneOnce(const char* path, ZoneFile& file, std::size_t keep);

// Applies one split line of a file of `lineCount` lines: a zone number line sets zoneNumber,
// then the line's room key, if any, is applied to its slot of `rooms`.
LineOutcome applyFileLine(const ZoneLine& line, int64_t lineCount);

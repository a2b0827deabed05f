// Reading a zone file: its two passes and what each of its lines does to the room table.
// The loader prints around these; zonecheck uses them to read a file exactly as the loader does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zone/zone_format.h"

struct ZoneFile {
  int64_t lineCount = 0;           // LF characters: the file's lines
  int64_t characterCount = 0;      // characters read; a CR dropped before an LF does not count
  int64_t unterminated = 0;        // characters after the last LF, which are never a line
  std::vector<std::string> lines;  // the first MAX_ZONE_LINES lines, without their LF
};

// The counting pass: fills the counts. Gives back the errno of a failed open or read, or 0.
int countZoneFile(const char* path, ZoneFile& file);

// The reading pass: keeps the first MAX_ZONE_LINES lines. Gives back an errno, or 0.
int readZoneLines(const char* path, ZoneFile& file);

// Applies one split line of a file of `lineCount` lines: a zone number line sets zoneNumber,
// then the line's room key, if any, is applied to its slot of `rooms`.
LineOutcome applyFileLine(const ZoneLine& line, int64_t lineCount);

// The two passes over a zone file, and applying one of its lines.
#include "zone/zone_file.h"

#include <utility>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"

int countZoneFile(const char* path, ZoneFile& file) {
  TextReader reader;
  if (!reader.open(path)) return reader.error();
  int64_t length = 0;
  int64_t terminated = 0;  // characters of the lines that an LF ended
  while (reader.readLine(nullptr, length)) {
    ++file.lineCount;
    terminated = length;
  }
  file.unterminated = length - terminated;
  file.characterCount = length + file.lineCount;
  return reader.error();
}

int readZoneLines(const char* path, ZoneFile& file) {
  TextReader reader;
  if (!reader.open(path)) return reader.error();
  file.lines.assign(MAX_ZONE_LINES, std::string());
  // Lines past the buffer are read but not kept.
  int64_t length = 0;
  for (std::size_t current = 0;; ++current) {
    std::string* line = current < file.lines.size() ? &file.lines[current] : nullptr;
    if (!reader.readLine(line, length)) break;
  }
  return reader.error();
}

int readZoneOnce(const char* path, ZoneFile& file, std::size_t keep) {
  TextReader reader;
  if (path == nullptr) {
    reader.useStandardInput();
  } else if (!reader.open(path)) {
    return reader.error();
  }
  int64_t length = 0;
  int64_t terminated = 0;
  for (;;) {
    std::string line;
    const bool kept = file.lines.size() < keep;
    if (!reader.readLine(kept ? &line : nullptr, length)) break;
    if (kept) file.lines.push_back(std::move(line));
    ++file.lineCount;
    terminated = length;
  }
  file.unterminated = length - terminated;
  file.characterCount = length + file.lineCount;
  return reader.error();
}

LineOutcome applyFileLine(const ZoneLine& line, int64_t lineCount) {
  if (line.isZoneNumberLine) zoneNumber = textToInt(line.value);
  if (line.roomIndex >= lineCount) return LineOutcome::PastLineCount;
  if (!isValidRoom(line.roomIndex)) return LineOutcome::RoomOutOfRange;
  return applyZoneLine(line, rooms[line.roomIndex]);
}

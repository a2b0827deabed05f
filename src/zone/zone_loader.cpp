// The zone loader's two passes, the parse and its console report.
#include "zone/zone_loader.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"

namespace {

struct FileCounts {
  int64_t lines = 0;  // LF characters
  int64_t characters = 0;
};

void reportUnreadable(const char* path, int error) {
  std::cout << "Cannot read zone file \"" << path << "\": " << std::strerror(error) << std::endl;
}

// Both passes give back the errno of a failed open or read, or 0.
int countPass(const char* path, FileCounts& counts) {
  TextReader file;
  if (!file.open(path)) return file.error();
  int64_t length = 0;
  while (file.readLine(nullptr, length)) ++counts.lines;
  counts.characters = length + counts.lines;
  return file.error();
}

// Keeps the first MAX_ZONE_LINES lines; later ones are read but not kept.
int readPass(const char* path, std::vector<std::string>& zoneLines) {
  TextReader file;
  if (!file.open(path)) return file.error();
  int64_t length = 0;
  for (std::size_t current = 0;; ++current) {
    std::string* line = current < zoneLines.size() ? &zoneLines[current] : nullptr;
    if (!file.readLine(line, length)) break;
  }
  return file.error();
}

void parse(const std::vector<std::string>& zoneLines, int64_t lineCount) {
  int32_t namesFound = 0;
  int32_t descriptionsFound = 0;
  // Entry lineCount, text after the last LF, is never parsed.
  const int64_t parsed = std::min<int64_t>(lineCount, MAX_ZONE_LINES);
  for (int64_t i = 0; i < parsed; ++i) {
    const std::string& text = zoneLines[static_cast<std::size_t>(i)];
    const ZoneLine line = splitZoneLine(text);
    if (line.isZoneNumberLine) zoneNumber = textToInt(line.value);
    // A room at or past the file's line count is passed over in silence, as the game does.
    if (line.roomIndex >= lineCount) continue;
    if (!isValidRoom(line.roomIndex)) {
      std::cout << "Room out of range: " << upToNul(text) << "\t|Room:" << line.roomIndex << "\n";
      continue;
    }
    switch (applyZoneLine(line, rooms[line.roomIndex])) {
      case LineEffect::Unidentified:
        std::cout << "Unidentified: " << upToNul(text) << "\t|Digits:" << line.digitCount
                  << "  Tab:" << line.tabPosition << "\n";
        break;
      case LineEffect::NameSet:
        ++namesFound;
        break;
      case LineEffect::FirstDescription:
        ++descriptionsFound;
        break;
      case LineEffect::FieldSet:
        break;
    }
  }
  if (lineCount > MAX_ZONE_LINES) {
    std::cout << "Warning: only the first " << MAX_ZONE_LINES << " of " << lineCount
              << " lines were read!\n";
  }
  std::cout << "\n\nCompleted Decryption!\tFound " << namesFound << " Room Names and "
            << descriptionsFound << " Room Descriptions!" << std::endl;
}

}  // namespace

void loadZone(const char* path) {
  FileCounts counts;
  if (const int error = countPass(path, counts)) {
    reportUnreadable(path, error);
  } else {
    // One less than the line count: the game has always printed it so.
    std::cout << "Number of Lines: " << counts.lines - 1 << "\tFile: " << path
              << "\nNumber of Characters: " << counts.characters << "\n\n";
    std::vector<std::string> zoneLines(MAX_ZONE_LINES);
    if (const int readError = readPass(path, zoneLines)) {
      reportUnreadable(path, readError);
    } else {
      parse(zoneLines, counts.lines);
    }
  }
  // The pause flushes this together with its own prompt.
  std::cout << "Waiting for User Intervention...\n\n";
  waitForKeyPress();
  std::cout << "Starting Emulation Engine...\n\n";
}

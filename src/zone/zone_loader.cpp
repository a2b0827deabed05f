// The zone loader's two passes, the parse and its console report.
#include "zone/zone_loader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/key_press.h"
#include "platform/output.h"
#include "platform/program_arguments.h"
#include "zone/emulator_zone.h"
#include "zone/zone_file.h"

namespace {

void reportUnreadable(const char* path, int error) {
  standardOutput() << "Cannot read zone file \"" << displayedPath(path)
                   << "\": " << zoneReadError(error) << endLine;
}

void parse(ZoneFile& file) {
  int32_t namesFound = 0;
  int32_t descriptionsFound = 0;
  // Text after the last LF is never parsed.
  const int64_t parsed = std::min<int64_t>(file.lineCount, MAX_ZONE_LINES);
  for (int64_t i = 0; i < parsed; ++i) {
    const std::string_view text = file.lines[static_cast<std::size_t>(i)];
    ZoneLine line = splitZoneLine(text, file.mayHoldNul);
    // Nothing reads a line once it is applied: a huge description may take its buffer.
    if (!file.ownLines.empty()) line.ownBuffer = ownBufferOf(file, static_cast<std::size_t>(i));
    switch (applyFileLine(line, file.lineCount, rooms, zoneNumber)) {
      case LineOutcome::PastLineCount:  // passed over in silence, as the game does
      case LineOutcome::FieldSet:
        break;
      case LineOutcome::RoomOutOfRange:
        standardOutput() << "Room out of range: " << upToNul(text) << "\t|Room:" << line.roomIndex
                         << "\n";
        break;
      case LineOutcome::Unidentified:
        standardOutput() << "Unidentified: " << upToNul(text) << "\t|Digits:" << line.digitCount
                         << "  Tab:" << line.tabPosition << "\n";
        break;
      case LineOutcome::NameSet:
        ++namesFound;
        break;
      case LineOutcome::FirstDescription:
        ++descriptionsFound;
        break;
    }
  }
  if (file.lineCount > MAX_ZONE_LINES) {
    standardOutput() << "Warning: only the first " << MAX_ZONE_LINES << " of " << file.lineCount
                     << " lines were read!\n";
  }
  standardOutput() << "\n\nCompleted Decryption!\tFound " << namesFound << " Room Names and "
                   << descriptionsFound << " Room Descriptions!" << endLine;
}

}  // namespace

void loadZone(const char* path) {
  {
    ZoneFile file;  // given back before the pause: only what the rooms took over stays
    if (const int error = countZoneFile(path, file)) {
      reportUnreadable(path, error);
    } else {
      // One less than the line count: the game has always printed it so.
      standardOutput() << "Number of Lines: " << file.lineCount - 1
                       << "\tFile: " << displayedPath(path)
                       << "\nNumber of Characters: " << file.characterCount << "\n\n";
      if (const int readError = readZoneLines(path, file)) {
        reportUnreadable(path, readError);
      } else {
        parse(file);
      }
    }
  }
  // The pause flushes this together with its own prompt.
  standardOutput() << "Waiting for User Intervention...\n\n";
  waitForKeyPress();
  standardOutput() << "Starting Emulation Engine...\n\n";
}

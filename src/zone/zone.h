// A zone as a value: a zone file's lines, the room table and zone number they give, and what
// each line did. Any number of zones live side by side; the emulator keeps its own table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zone/zone_format.h"

struct Zone {
  // The file as read in one pass, every line kept. Held apart, so that the views into it stay
  // where they point when the zone moves.
  std::unique_ptr<ZoneFile> file = std::make_unique<ZoneFile>();
  // The lines the emulator applies, the first MAX_ZONE_LINES, as far as they are applied: each
  // split, and what it did.
  std::vector<ZoneLine> lines;
  std::vector<LineOutcome> outcomes;
  // What they give, applied in order as the loader applies them to a table just reset.
  RoomTable rooms;
  int32_t zoneNumber = 0;

  // The text of line `number` (from 1) as the file holds it, for any line it keeps.
  std::string_view text(int64_t number) const {
    return file->lines[static_cast<std::size_t>(number - 1)];
  }
};

// Whether a zone is read with its lines applied, or left for applyZoneLines() to apply.
enum class ZoneLines { Applied, LeftToApply };

// Reads a zone from `reader` in one pass and applies its lines, unless `lines` leaves them to
// apply. Gives back the errno of a failed read (or ZONE_FILE_ENDLESS), or 0; the zone holds
// what was read either way.
// With `keep`, only the first `keep` lines are kept, the others counted: for a reader that
// takes the rest of the file another way.
int readZone(TextReader& reader, Zone& zone, ZoneLines lines = ZoneLines::Applied,
             std::size_t keep = SIZE_MAX);
// The same for the file `path`, or standard input when `path` is null.
int readZone(const char* path, Zone& zone, ZoneLines lines = ZoneLines::Applied);

// Applies the lines of `zone` not applied yet, in order, and calls
// judge(index, text, line, outcome) for each one just applied. A Description line of
// LONG_ZONE_LINE bytes or more goes to its room only once judged: its room then takes its buffer
// over instead of a copy, so that a huge line is held once, and its text is empty afterwards.
template <typename Judge>
void applyZoneLines(Zone& zone, Judge&& judge);
// The zone that `bytes` hold, as a file holding them would give it.
Zone zoneOfBytes(std::string bytes);

// Applies line `index`, the next one; gives back what it did. A huge Description line is applied
// without its value, which handOverDescription() then adds.
LineOutcome applyNextZoneLine(Zone& zone, std::size_t index, std::string** ownBuffer);
void handOverDescription(Zone& zone, std::size_t index, LineOutcome outcome, std::string* own);

template <typename Judge>
void applyZoneLines(Zone& zone, Judge&& judge) {
  ZoneFile& file = *zone.file;
  const auto total = static_cast<std::size_t>(
      std::min<int64_t>({file.lineCount, MAX_ZONE_LINES, static_cast<int64_t>(file.lines.size())}));
  for (std::size_t i = zone.lines.size(); i < total; ++i) {
    std::string* own = nullptr;
    const LineOutcome outcome = applyNextZoneLine(zone, i, &own);
    judge(i, std::string_view(file.lines[i]), zone.lines[i], outcome);
    if (own != nullptr) handOverDescription(zone, i, outcome, own);
  }
}

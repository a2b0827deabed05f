// A zone as a value: reading it and applying its lines.
#include "zone/zone.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

void startApplying(Zone& zone) {
  resetRooms(zone.rooms);
  zone.zoneNumber = 0;
  zone.lines.clear();
  zone.outcomes.clear();
}

// Applies what was read, unless it is left to apply.
int startZone(Zone& zone, ZoneLines lines, int error) {
  startApplying(zone);
  if (lines == ZoneLines::Applied) applyZoneLines(zone, [](auto&&...) {});
  return error;
}

}  // namespace

LineOutcome applyNextZoneLine(Zone& zone, std::size_t index, std::string** ownBuffer) {
  ZoneFile& file = *zone.file;
  const std::string_view text = file.lines[index];
  const ZoneLine& line = zone.lines.emplace_back(splitZoneLine(text));
  // A huge description waits for its value until its text has been judged.
  *ownBuffer = text.size() >= LONG_ZONE_LINE && line.roomKey != nullptr &&
                       line.roomKey->kind == KeyKind::Description
                   ? ownBufferOf(file, index)
                   : nullptr;
  ZoneLine applied = line;
  if (*ownBuffer != nullptr) applied.value = line.value.substr(0, 0);
  return zone.outcomes.emplace_back(
      applyFileLine(applied, file.lineCount, zone.rooms, zone.zoneNumber));
}

void handOverDescription(Zone& zone, std::size_t index, LineOutcome outcome, std::string* own) {
  if (outcome != LineOutcome::FirstDescription && outcome != LineOutcome::FieldSet) return;
  ZoneLine whole = zone.lines[index];
  std::string& description = zone.rooms[whole.roomIndex].description;
  description.pop_back();  // the LF of the empty value that stood in
  whole.ownBuffer = outcome == LineOutcome::FirstDescription ? own : nullptr;
  appendDescription(whole, description);
  if (whole.ownBuffer != nullptr) {
    // The room holds the line's bytes now: its views would point at them no more.
    zone.file->lines[index] = {};
    zone.lines[index].key = zone.lines[index].value = {};
  }
}

int readZone(TextReader& reader, Zone& zone, ZoneLines lines, std::size_t keep) {
  zone.file = std::make_unique<ZoneFile>();
  return startZone(zone, lines, readZoneOnce(reader, *zone.file, keep));
}

int readZone(const char* path, Zone& zone, ZoneLines lines) {
  zone.file = std::make_unique<ZoneFile>();
  return startZone(zone, lines, readZoneOnce(path, *zone.file, SIZE_MAX));
}

Zone zoneOfBytes(std::string bytes) {
  TextReader reader;
  reader.useBytes(std::move(bytes));
  Zone zone;
  readZone(reader, zone);
  return zone;
}

// A zone as a value: reading it and applying its lines.
#include "zone/zone.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

void applyLines(Zone& zone) {
  resetRooms(zone.rooms);
  zone.zoneNumber = 0;
  const ZoneFile& file = *zone.file;
  const int64_t applied =
      std::min<int64_t>({file.lineCount, MAX_ZONE_LINES, static_cast<int64_t>(file.lines.size())});
  zone.lines.clear();
  zone.outcomes.clear();
  zone.lines.reserve(static_cast<std::size_t>(applied));
  zone.outcomes.reserve(static_cast<std::size_t>(applied));
  for (int64_t i = 0; i < applied; ++i) {
    const ZoneLine& line =
        zone.lines.emplace_back(splitZoneLine(file.lines[static_cast<std::size_t>(i)]));
    zone.outcomes.push_back(applyFileLine(line, file.lineCount, zone.rooms, zone.zoneNumber));
  }
}

}  // namespace

int readZone(TextReader& reader, Zone& zone) {
  zone.file = std::make_unique<ZoneFile>();
  const int error = readZoneOnce(reader, *zone.file, SIZE_MAX);
  applyLines(zone);
  return error;
}

int readZone(const char* path, Zone& zone) {
  TextReader reader;
  if (path == nullptr) {
    reader.useStandardInput();
  } else if (!reader.open(path)) {
    zone = Zone();
    applyLines(zone);
    return reader.error();
  }
  return readZone(reader, zone);
}

Zone zoneOfBytes(std::string bytes) {
  TextReader reader;
  reader.useBytes(std::move(bytes));
  Zone zone;
  readZone(reader, zone);
  return zone;
}

// Fuzzes one area reader, chosen by AREA_READER (wld, rom or smaug) when built, with arbitrary
// bytes as the file: its reading, the import into zones that this format is told, and zonecheck
// on the zone imported. Every field's line must lie within the file, and every zone line have
// the area line it came from.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "import/area_format.h"
#include "import/area_import.h"
#include "import/area_text.h"
#include "zonecheck/area_check.h"
#include "zonecheck/zone_check.h"

namespace {

void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(bytesOf(data, size));
  const AreaFormatInfo* format = findAreaFormat(AREA_READER);
  expect(format != nullptr, "no such reader");
  const std::string text = areaTextOf(bytes);
  const int64_t lines = 1 + std::count(text.begin(), text.end(), '\n');
  const AreaRooms area = format->read(text);
  expect(area.ok() || (area.error.line >= 1 && area.error.line <= lines), "an error off the file");
  for (const AreaRoom& room : area.rooms) {
    for (const Origin& at : {room.at, room.nameAt, room.descriptionAt, room.sectorAt})
      expect(at.line >= 1 && at.line <= lines, "a room's field off the file");
    for (const AreaExit& exit : room.exits)
      expect(exit.at.line >= 1 && exit.numbersAt.line <= lines, "an exit off the file");
  }

  ImportSettings settings;
  settings.formatGiven = true;
  settings.format = format->format;
  settings.split = size % 2 == 1;
  const AreaImport import = importAreas({{"fuzz", bytes}}, settings);
  for (const ZonePart& part : import.parts) {
    expect(static_cast<std::size_t>(std::count(part.text.begin(), part.text.end(), '\n')) ==
               part.origins.size(),
           "a zone line without its origin");
    Zone zone = zoneOfBytes(part.text);
    ZoneCheck check = checkZone(zone);
    placeOnAreaLines(check.diagnostics, part);
    for (const Diagnostic& diagnostic : check.diagnostics)
      expect(diagnostic.line >= 1 && diagnostic.line <= lines, "a finding off the area");
  }
  importDiagnostics(import, 0);
  importFailure(import);
  return 0;
}

// Fuzzes zonecheck's checks, its maps and its room-by-room text with arbitrary bytes as the zone
// file's content; holds zonecheck's one-pass reading to the emulator's two passes on every
// input, and a zone's diff with itself to nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "map/dot_map.h"
#include "map/map_model.h"
#include "map/svg_map.h"
#include "reader_agreement.h"
#include "zone/zone.h"
#include "zonecheck/zone_check.h"
#include "zonecheck/zone_diff.h"
#include "zonecheck/zone_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(bytesOf(data, size));
  if (const std::string difference = readersDisagree(bytes); !difference.empty()) {
    std::fprintf(stderr, "the readers disagree: %s\n", difference.c_str());
    std::abort();
  }
  startFuzzRun(bytes);
  Zone zone;
  if (readZone("zone.txt", zone) != 0) std::abort();
  const ZoneCheck check = checkZone(zone);
  std::ostringstream map;
  const MapModel model =
      buildMapModel(zone.rooms, check.layout, {check.reached, check.cutAtLineLimit});
  writeDotMap(map, model, zone.zoneNumber, "fuzz");
  writeSvgMap(map, model, "fuzz");
  writeZoneText(map, zone, check);
  const CheckedFile file = checkFile("zone.txt");
  if (const std::vector<std::string> lines = zoneDifferences(file, file, Options());
      !lines.empty()) {
    std::fprintf(stderr, "a zone differs from itself: %s\n", lines[0].c_str());
    std::abort();
  }
  // The input's two halves as two versions of a zone.
  const auto version = [](std::string text) {
    CheckedFile checked;
    checked.zone = zoneOfBytes(std::move(text));
    checked.check = checkZone(checked.zone);
    return checked;
  };
  zoneDifferences(version(bytes.substr(0, size / 2)), version(bytes.substr(size / 2)), Options());
  return 0;
}

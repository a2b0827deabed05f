// Fuzzes zonecheck's checks and its maps with arbitrary bytes as the zone file's content, and
// holds zonecheck's one-pass reading to the emulator's two passes on every input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "map/dot_map.h"
#include "map/map_model.h"
#include "map/svg_map.h"
#include "zone/reader_agreement.h"
#include "zone/zone.h"
#include "zonecheck/zone_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(bytesOf(data, size));
  if (const std::string difference = readersDisagree("zone.txt", bytes); !difference.empty()) {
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
  return 0;
}

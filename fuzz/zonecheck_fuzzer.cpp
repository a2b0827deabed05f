// Fuzzes zonecheck's checks and its maps with arbitrary bytes as the zone file's content.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "fuzz_support.h"
#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zonecheck/svg_map.h"
#include "zonecheck/zone_check.h"
#include "zonecheck/zone_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startFuzzRun(bytesOf(data, size));
  ZoneFile file;
  if (countZoneFile("zone.txt", file) != 0 || readZoneLines("zone.txt", file) != 0) std::abort();
  resetRooms();
  const ZoneCheck check = checkZone(file);
  std::ostringstream map;
  writeZoneMap(map, check, check.layout, "fuzz");
  writeSvgMap(map, check, check.layout, "fuzz");
  return 0;
}

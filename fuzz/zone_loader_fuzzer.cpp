// Fuzzes the zone loader with arbitrary bytes as the zone file's content.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "platform/console.h"
#include "zone/directions.h"
#include "zone/emulator_zone.h"
#include "zone/zone_format.h"
#include "zone/zone_loader.h"

namespace {

// A line without NUL finds its room key by the key's first letter; it must split exactly as
// the search for the TAB splits it.
void checkBothSplits(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    const std::string_view line = bytes.substr(0, lf);
    if (line.find('\0') == std::string_view::npos) {
      const ZoneLine searched = splitZoneLine(line, true);
      const ZoneLine found = splitZoneLine(line, false);
      if (searched.tabPosition != found.tabPosition || searched.digitCount != found.digitCount ||
          searched.roomIndex != found.roomIndex || searched.key.data() != found.key.data() ||
          searched.key.size() != found.key.size() || searched.value.data() != found.value.data() ||
          searched.value.size() != found.value.size() ||
          searched.isZoneNumberLine != found.isZoneNumberLine ||
          searched.roomKey != found.roomKey) {
        std::abort();
      }
    }
    if (lf == std::string_view::npos) break;
    bytes.remove_prefix(lf + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkBothSplits(bytesOf(data, size));
  startFuzzRun(bytesOf(data, size));
  setConsoleInput("");
  resetRooms();
  loadZone("zone.txt");
  // What the table may hold after any load: no slot grows a door flag other than 0 or 1.
  for (const Room& room : rooms) {
    for (const DirectionInfo& direction : DIRECTIONS) {
      const unsigned char flag = reinterpret_cast<const unsigned char&>(room.*direction.doorExists);
      if (flag > 1) std::abort();
    }
  }
  return 0;
}

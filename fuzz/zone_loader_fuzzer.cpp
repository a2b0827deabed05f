// Fuzzes the zone loader with arbitrary bytes as the zone file's content.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/console.h"
#include "zone/directions.h"
#include "zone/room_table.h"
#include "zone/zone_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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

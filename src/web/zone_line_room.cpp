// The room that a line of a zone file is about, for the web page's list of zonecheck's
// findings: a click on a finding shows that room on the map. Exported from zonecheck's module.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zone/zone_format.h"

// The room of `line` (its `size` bytes, without the LF that ends it), read as the loader reads
// it; -1 for a line about no room: the zone number's, or one with neither room digits nor a
// room key, such as a comment.
extern "C" int32_t zoneLineRoom(const char* line, std::size_t size) {
  const ZoneLine split = splitZoneLine(std::string_view(line, size));
  if (split.isZoneNumberLine) return -1;
  if (split.digitCount == 0 && split.roomKey == nullptr) return -1;
  return split.roomIndex;
}

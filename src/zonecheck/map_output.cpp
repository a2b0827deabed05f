// The map options' output.
#include "zonecheck/map_output.h"

#include <string>

#include "zonecheck/svg_map.h"
#include "zonecheck/zone_map.h"

void writeMap(const Options& options, const CheckedFile& file, std::ostream& out) {
  const GridLayout& layout = file.check.layout;
  const std::string title = "Zone " + std::to_string(file.zone.zoneNumber) + " (" + file.name + ")";
  if (options.svg) {
    writeSvgMap(out, file.zone.rooms, file.check, layout, title);
  } else if (options.dot) {
    writeZoneMap(out, file.zone, file.check, layout, title);
  } else {
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout.placed[r]) continue;
      const GridCell& cell = layout.cell[r];
      out << r << '\t' << cell.x << '\t' << cell.y << '\t' << cell.level << '\n';
    }
  }
}

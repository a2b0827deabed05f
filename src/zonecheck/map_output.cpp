// The map options' output.
#include "zonecheck/map_output.h"

#include <string>

#include "map/dot_map.h"
#include "map/map_model.h"
#include "map/svg_map.h"

void writeMap(const Options& options, const CheckedFile& file, std::ostream& out) {
  // The maps draw the layout that the checks judged.
  const GridLayout& layout = file.check.layout;
  const std::string title = "Zone " + std::to_string(file.zone.zoneNumber) + " (" + file.name + ")";
  if (options.svg || options.dot) {
    // The layout table below needs no model, so it is built for the two drawn forms alone.
    const MapModel model =
        buildMapModel(file.zone.rooms, layout, {file.check.reached, file.check.cutAtLineLimit});
    if (options.svg) {
      writeSvgMap(out, model, title);
    } else {
      writeDotMap(out, model, file.zone.zoneNumber, title);
    }
  } else {
    // Without --svg or --dot this table is written: room, x, y and level between TABs, in
    // increasing room number. A room that was not placed has no cell to tell and is skipped.
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout.placed[r]) continue;
      const GridCell& cell = layout.cell[r];
      out << r << '\t' << cell.x << '\t' << cell.y << '\t' << cell.level << '\n';
    }
  }
}

// Prints the readability figures of the maps of the zone files named on the command line, each
// and all together: the straight share of the exits on a level, the share of straight links
// drawn longer than one cell, and crossings per 100 straight links.
// Usage: map_figures ZONE_FILE...
#include "map/map_figures.h"

#include <cstdio>

#include "map/map_model.h"
#include "zone/zone.h"
#include "zonecheck/zone_check.h"

namespace {

void print(const char* what, const MapFigures& f) {
  std::printf(
      "%-28s %5d exits %6.1f%% straight %5d links %5.1f%% longer than one cell "
      "%4d crossings (%.2f per 100 links)\n",
      what, f.levelExits, f.straightShare(), f.links, f.longShare(), f.crossings,
      f.crossingsPer100Links());
}

}  // namespace

int main(int argc, char** argv) {
  MapFigures all;
  for (int i = 1; i < argc; ++i) {
    Zone zone;
    if (readZone(argv[i], zone) != 0) {
      std::fprintf(stderr, "map_figures: cannot read %s\n", argv[i]);
      return 2;
    }
    const ZoneCheck check = checkZone(zone);
    const MapFigures figures =
        figuresOf(buildMapModel(zone.rooms, check.layout, {check.reached, check.cutAtLineLimit}));
    print(argv[i], figures);
    all += figures;
  }
  if (argc > 2) print("all together", all);
  return 0;
}

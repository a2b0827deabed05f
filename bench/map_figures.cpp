// Prints the readability figures of the maps of the zone files named on the command line, each
// and all together: the straight share of the exits on a level, the share of straight links
// drawn longer than one cell and longer than three, the links longer than a screen, crossings
// per 100 straight links, the stubs' numbers too near another number, the share of stubs to
// another level that say which, the share of up and down pairs at the same spot on their
// floors, and rooms per screen of 1920 by 950 (with the median of the zones of 20 rooms or more).
// Usage: map_figures ZONE_FILE...
#include "map/map_figures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "map/map_model.h"
#include "zone/zone.h"
#include "zonecheck/zone_check.h"

namespace {

void print(const char* what, const MapFigures& f) {
  std::printf(
      "%-28s %5d exits %6.1f%% straight %5d links %5.1f%% longer than one cell %4.1f%% than "
      "three %3d than a screen %4d crossings (%.2f per 100 links) %3d of %3d stub numbers "
      "crowded %5.1f%% of stubs to other levels say which %5.1f%% of stairs together "
      "%5.1f rooms per screen\n",
      what, f.levelExits, f.straightShare(), f.links, f.longShare(), f.veryLongShare(),
      f.screenLinks, f.crossings, f.crossingsPer100Links(), f.crowdedNumbers, f.stubNumbers,
      f.levelSaidShare(), f.stairsTogetherShare(), f.roomsPerScreen());
}

}  // namespace

int main(int argc, char** argv) {
  MapFigures all;
  std::vector<double> perScreen;  // of the zones of 20 rooms or more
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
    if (figures.rooms >= 20) perScreen.push_back(figures.roomsPerScreen());
  }
  if (argc > 2) print("all together", all);
  if (!perScreen.empty()) {
    std::sort(perScreen.begin(), perScreen.end());
    const std::size_t n = perScreen.size();
    std::printf("median rooms per screen, %zu zones of 20 rooms or more: %.1f\n", n,
                n % 2 == 1 ? perScreen[n / 2] : (perScreen[n / 2 - 1] + perScreen[n / 2]) / 2);
  }
  return 0;
}

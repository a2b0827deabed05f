// How readable a map is, in figures.
#include "map/map_figures.h"

#include <cstdlib>

// Counts level exits and drawn links room by room, then turns the counts into percentages on
// request. Adding figures sums raw counts, so a combined share weighs larger maps more.
MapFigures& MapFigures::operator+=(const MapFigures& other) {
  levelExits += other.levelExits;
  straightExits += other.straightExits;
  links += other.links;
  longLinks += other.longLinks;
  crossings += other.crossings;
  return *this;
}

namespace {

// A map without exits or links gives 0 instead of dividing by zero; 2 long links of 10 give 20.0.
double percent(int part, int whole) { return whole == 0 ? 0 : 100.0 * part / whole; }

}  // namespace

double MapFigures::straightShare() const { return percent(straightExits, levelExits); }
double MapFigures::longShare() const { return percent(longLinks, links); }
double MapFigures::crossingsPer100Links() const { return percent(crossings, links); }

MapFigures figuresOf(const MapModel& map) {
  MapFigures figures;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      // Skipping broken exits here also keeps their targets out of the cell lookups below.
      if (isVertical(d) || exit.kind == ExitKind::None || exit.isBroken() || exit.self) continue;
      ++figures.levelExits;
      figures.straightExits += exit.kind == ExitKind::Straight;
      // Both exits of a pair are already counted above, but only one draws the link.
      if (!exit.drawsLink) continue;
      ++figures.links;
      const int length = std::abs(map.column(exit.target) - map.column(r)) +
                         std::abs(map.row(exit.target) - map.row(r));
      figures.longLinks += length > 1;
    }
  }
  figures.crossings = static_cast<int>(map.crossings.size());
  return figures;
}

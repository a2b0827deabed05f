// How readable a map is, in figures.
#include "map/map_figures.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map/map_geometry.h"
#include "map/stub_numbers.h"

// Walks the placed rooms and their exits once to count, then compares the number boxes gathered on
// the way, and takes crossings and paper from the model and its geometry. Shares are worked out
// from the counts on request, so adding up several maps first gives a share over all their exits,
// not a mean of each map's share.
MapFigures& MapFigures::operator+=(const MapFigures& other) {
  levelExits += other.levelExits;
  straightExits += other.straightExits;
  links += other.links;
  longLinks += other.longLinks;
  veryLongLinks += other.veryLongLinks;
  screenLinks += other.screenLinks;
  crossings += other.crossings;
  stubNumbers += other.stubNumbers;
  crowdedNumbers += other.crowdedNumbers;
  otherLevelStubs += other.otherLevelStubs;
  levelSaid += other.levelSaid;
  stairPairs += other.stairPairs;
  stairsTogether += other.stairsTogether;
  rooms += other.rooms;
  screens += other.screens;
  return *this;
}

namespace {

constexpr int SCREEN_W = 1920, SCREEN_H = 950;

// An empty whole gives 0 rather than a division by zero; the two shares that read 100 with none
// test for that before calling.
double percent(int part, int whole) { return whole == 0 ? 0 : 100.0 * part / whole; }

}  // namespace

double MapFigures::straightShare() const { return percent(straightExits, levelExits); }
double MapFigures::longShare() const { return percent(longLinks, links); }
double MapFigures::veryLongShare() const { return percent(veryLongLinks, links); }
double MapFigures::crossingsPer100Links() const { return percent(crossings, links); }
double MapFigures::levelSaidShare() const {
  return otherLevelStubs == 0 ? 100 : percent(levelSaid, otherLevelStubs);
}
double MapFigures::stairsTogetherShare() const {
  return stairPairs == 0 ? 100 : percent(stairsTogether, stairPairs);
}
// 60 rooms on 1.5 screens give 40; 12 rooms on half a screen stay 12, not 24.
double MapFigures::roomsPerScreen() const { return screens <= 1 ? rooms : rooms / screens; }

MapFigures figuresOf(const MapModel& map) {
  MapFigures figures;
  const MapGeometry geometry(map);
  std::vector<TextBox> numbers, stubs;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    ++figures.rooms;
    const Point box = geometry.boxOf(r);
    numbers.push_back(numberBox(roomNumberAt(box), numberWidth(std::to_string(r))));
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      if (exit.kind == ExitKind::None) continue;
      const bool toRoom = !exit.isBroken() && !exit.self;
      // Counted from each end that passes the test, so a pair can add two here and two to those
      // standing together.
      if (isVertical(d) && toRoom && exit.kind == ExitKind::Straight && exit.leadsBack) {
        ++figures.stairPairs;
        // Taken from the panel's origin, where the map's column 0 and row 0 would fall, so equal
        // columns and rows match across panels wherever these stand on the paper.
        const auto spot = [&](int32_t room) {
          const Point b = geometry.boxOf(room);
          const Point o = geometry.panels()[static_cast<std::size_t>(map.panelOf[room])].origin;
          return Point{b.x - o.x, b.y - o.y};
        };
        figures.stairsTogether +=
            spot(r).x == spot(exit.target).x && spot(r).y == spot(exit.target).y;
      }
      const bool marked = isStub(exit, d) || (isVertical(d) && exit.kind == ExitKind::OutOfLine);
      // An up or down exit to the very next level that way is left out, as its direction tells the
      // level: up from level 1 to 2 is skipped, up to 3 is counted.
      if (marked && toRoom && map.layout->cell[exit.target].level != map.layout->cell[r].level &&
          !(isVertical(d) &&
            map.layout->cell[exit.target].level == map.layout->cell[r].level + d.dlevel)) {
        ++figures.otherLevelStubs;
        // A space in the text is taken as the sign that it says the level besides the room.
        figures.levelSaid += stubNumberText(map, r, d).find(' ') != std::string::npos;
      }
      if (isStub(exit, d)) {
        const Stub s = geometry.stubOf(r, d);
        stubs.push_back(numberBox(s.label, numberWidth(s.text)));
      }
      if (isVertical(d) || exit.isBroken() || exit.self) continue;
      ++figures.levelExits;
      figures.straightExits += exit.kind == ExitKind::Straight;
      // A two-way pair adds two to the exits above but one link here.
      if (!exit.drawsLink) continue;
      ++figures.links;
      // In cells: a link from column 2 to column 6 of a row has length 4, so it is both long and
      // very long.
      const int length = std::abs(map.column(exit.target) - map.column(r)) +
                         std::abs(map.row(exit.target) - map.row(r));
      figures.longLinks += length > 1;
      figures.veryLongLinks += length > 3;
      const Point from = geometry.middleOf(r), to = geometry.middleOf(exit.target);
      figures.screenLinks +=
          std::abs(to.x - from.x) > SCREEN_W || std::abs(to.y - from.y) > SCREEN_H;
    }
  }
  figures.stubNumbers = static_cast<int>(stubs.size());
  for (std::size_t i = 0; i < stubs.size(); ++i) {
    bool crowded = std::any_of(numbers.begin(), numbers.end(),
                               [&](const TextBox& n) { return tooClose(stubs[i], n); });
    // Starts from 0, not from i + 1, so that both stubs of a close pair are counted.
    for (std::size_t j = 0; j < stubs.size() && !crowded; ++j)
      crowded = j != i && tooClose(stubs[i], stubs[j]);
    figures.crowdedNumbers += crowded;
  }
  figures.crossings = static_cast<int>(map.crossings.size());
  // The cast comes before the product, so a large picture's area cannot overflow an int.
  figures.screens = static_cast<double>(geometry.width()) * (geometry.panelsBottom() + MARGIN) /
                    (static_cast<double>(SCREEN_W) * SCREEN_H);
  return figures;
}

// The map of a zone as its writers draw it: the panels, each exit's kind, crossings, terrain.
#include "map/map_model.h"

#include <algorithm>
#include <cstdlib>

#include "map/map_label.h"
#include "map/reach.h"

namespace {

// The order of the tests matters: a target must be known to lie in the table before it indexes
// placed, and a fold is tested ahead of straight, so a cut exit is Continued whatever its straight
// flag says.
ExitKind kindOf(const GridLayout& layout, int32_t room, int direction, int32_t target) {
  if (target == NO_EXIT) return ExitKind::None;
  if (!isValidRoom(target)) return ExitKind::Outside;
  if (!layout.placed[target]) return ExitKind::FreeSlot;
  if (layout.continued[room][direction]) return ExitKind::Continued;
  if (!layout.straight[room][direction]) return ExitKind::OutOfLine;
  return ExitKind::Straight;
}

// The straight links of each level: the spans of x that links along rows reach over, and of y
// that links along columns do.
struct LevelSpans {
  // Each pair holds grid coordinates, not map columns or rows, with the smaller first, as the test
  // in squeezeSpots expects.
  std::vector<std::pair<int, int>> x, y;
};

// Compares every drawn row link with every drawn column link. It reads drawsLink, panelOf and the
// squeezed columns and rows, so those must be final before it runs.
void findCrossings(MapModel& map) {
  struct Drawn {
    int32_t room;
    Direction direction;
    int panel, lo, hi, at;  // from and to along the link, and where it runs across
  };
  std::vector<Drawn> rows, columns;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      if (!exit.drawsLink) continue;
      const int32_t t = exit.target;
      if (d.dx != 0) {
        rows.push_back({r, d.direction, map.panelOf[r], std::min(map.column(r), map.column(t)),
                        std::max(map.column(r), map.column(t)), map.row(r)});
      } else {
        columns.push_back({r, d.direction, map.panelOf[r], std::min(map.row(r), map.row(t)),
                           std::max(map.row(r), map.row(t)), map.column(r)});
      }
    }
  }
  for (const Drawn& row : rows) {
    for (const Drawn& column : columns) {
      // The comparisons are strict at the ends, so links that merely touch do not count. A row
      // link over columns 0 to 2 at row 1 crosses a column link over rows 0 to 2 at column 1, but
      // not one at column 2.
      if (row.panel != column.panel || column.at <= row.lo || column.at >= row.hi ||
          row.at <= column.lo || row.at >= column.hi)
        continue;
      map.crossings.push_back({row.room, row.direction, column.room, column.direction});
    }
  }
}

}  // namespace

MapModel buildMapModel(const RoomTable& rooms, const GridLayout& layout, const RoomMarks& marks) {
  MapModel map;
  map.rooms = &rooms;
  map.layout = &layout;
  map.marks = marks;
  // Rooms that no exit joins to another stand apart, when other rooms have exits.
  const ExitGraph graph(rooms, layout.placed);
  bool lone[MAX_ROOMS] = {};
  int joined = 0, loneCount = 0;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    map.loneSpot[r] = -1;
    if (!layout.placed[r]) continue;
    // Entries count as well as exits: a room without exits that another room leads to is not lone.
    lone[r] = graph.exitsOf(r).empty() && graph.entriesOf(r).empty();
    joined += lone[r] ? 0 : 1;
  }
  std::map<int, MapPanel> byLevel;
  LevelSpans spans;  // of every level: a column that a link spans on one is spanned on all
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    map.sectorOf[r] = -1;
    if (!layout.placed[r]) continue;
    ++map.placedRooms;
    map.names[r] = shortText(rooms[r].name);
    map.drawnNames[r] = shortText(withoutColourCodes(rooms[r].name));
    const GridCell& c = layout.cell[r];
    // When no room is joined to another, all of them stay on their levels and no lone panel is
    // made. Otherwise spots go out in order of room number.
    if (joined > 0 && lone[r]) {
      map.loneSpot[r] = loneCount++;
    } else {
      byLevel[c.level].level = c.level;
      // Only the key matters here; squeezeSpots replaces the zero with the real number.
      map.columnOf[c.x] = 0;
      map.rowOf[c.y] = 0;
    }
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      MapExit& exit = map.exits[r][d];
      exit.target = rooms[r].*info.exit;
      exit.kind = kindOf(layout, r, d, exit.target);
      exit.door = rooms[r].*info.doorExists;
      // This must come before the target is used as an index, because NO_EXIT and numbers outside
      // the table are no rooms. The door is already recorded by then, so a broken exit keeps its
      // own.
      if (exit.kind == ExitKind::None || exit.isBroken()) continue;
      exit.leadsBack = rooms[exit.target].*oppositeOf(info).exit == r;
      exit.self = exit.target == r;
      exit.twoWay = exit.leadsBack && !exit.self;
      // Of a two-way pair just one exit passes: east and north have dx + dy = 1, west and south
      // -1. A one-way link passes in any of the four directions.
      exit.drawsLink = exit.kind == ExitKind::Straight && !isVertical(info) &&
                       (!exit.twoWay || info.dx + info.dy > 0);
      if (!exit.drawsLink) continue;
      const GridCell& t = layout.cell[exit.target];
      if (info.dx != 0) spans.x.emplace_back(std::min(c.x, t.x), std::max(c.x, t.x));
      if (info.dy != 0) spans.y.emplace_back(std::min(c.y, t.y), std::max(c.y, t.y));
    }
    const std::string& sector = rooms[r].sector;
    if (sector.empty()) continue;
    const auto known = std::find(map.sectors.begin(), map.sectors.end(), sector);
    // For a new value the search gives end(), so the index equals the size before the push, which
    // is where the value then lands. The index is taken first because push_back can invalidate the
    // iterator.
    map.sectorOf[r] = static_cast<int>(known - map.sectors.begin());
    if (known == map.sectors.end()) map.sectors.push_back(sector);
  }
  // Needs the coordinates and spans of every room, and must precede any call of column() or row()
  // for a room on a level, which look their numbers up here. y grows northwards, so rows are
  // numbered from the highest y down.
  map.columns = squeezeSpots(map.columnOf, false, spans.x);
  map.rows = squeezeSpots(map.rowOf, true, spans.y);
  std::map<int, int> panelOfLevel;
  for (auto it = byLevel.rbegin(); it != byLevel.rend(); ++it) {
    panelOfLevel[it->first] = static_cast<int>(map.panels.size());
    map.panels.push_back(it->second);
  }
  // Each panel spans the columns and rows of its own rooms.
  std::vector<int> lastColumn(map.panels.size(), -1), lastRow(map.panels.size(), -1);
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r] || map.loneSpot[r] >= 0) continue;
    map.panelOf[r] = panelOfLevel[layout.cell[r].level];
    const auto i = static_cast<std::size_t>(map.panelOf[r]);
    MapPanel& panel = map.panels[i];
    const int column = map.column(r), row = map.row(r);
    // A last column of -1 marks a panel that has met no room yet; its first room sets all four
    // bounds.
    if (lastColumn[i] < 0) {
      panel.firstColumn = column;
      panel.firstRow = row;
      lastColumn[i] = column;
      lastRow[i] = row;
    }
    panel.firstColumn = std::min(panel.firstColumn, column);
    panel.firstRow = std::min(panel.firstRow, row);
    lastColumn[i] = std::max(lastColumn[i], column);
    lastRow[i] = std::max(lastRow[i], row);
  }
  for (std::size_t i = 0; i < map.panels.size(); ++i) {
    // Both ends count: columns 2 to 5 give 5 - 2 + 1 = 4. A panel exists only because some room
    // made its level, so the bounds are set.
    map.panels[i].columns = lastColumn[i] - map.panels[i].firstColumn + 1;
    map.panels[i].rows = lastRow[i] - map.panels[i].firstRow + 1;
  }
  if (loneCount > 0) {
    MapPanel panel;
    panel.lone = true;
    panel.columns = std::min(loneCount, LONE_PER_ROW);
    // Rounds up: 9 lone rooms give 8 columns and (9 + 7) / 8 = 2 rows.
    panel.rows = (loneCount + LONE_PER_ROW - 1) / LONE_PER_ROW;
    // Runs before the push, while size() is still the index that the lone panel will get.
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (map.loneSpot[r] >= 0) map.panelOf[r] = static_cast<int>(map.panels.size());
    map.panels.push_back(panel);
  }
  findCrossings(map);
  map.reachedFromRoomsWithExits = layout.placed[0] && graph.exitsOf(0).empty();
  for (int32_t r = 0; r < MAX_ROOMS; ++r) map.reached[r] = marks.reached[r];
  if (map.reachedFromRoomsWithExits) markReachedFromRoomsWithExits(graph, map.reached);
  return map;
}

int squeezeSpots(std::map<int, int>& spots, bool downwards,
                 const std::vector<std::pair<int, int>>& spans) {
  int at = -1, last = 0;
  const auto place = [&](int value, int& spot) {
    if (at < 0) {
      at = 0;
    } else {
      const int lo = std::min(value, last), hi = std::max(value, last);
      const bool spanned = std::any_of(spans.begin(), spans.end(), [&](const auto& span) {
        return span.first <= lo && span.second >= hi;
      });
      // With spots at 0, 1, 4 and 9 and a span from 4 to 9, the numbers are 0, 1, 3 and 4: the gap
      // before 4 keeps one empty spot, the spanned one before 9 none. The result is then 5.
      at += hi - lo >= 2 && !spanned ? 2 : 1;
    }
    last = value;
    spot = at;
  };
  if (downwards) {
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) place(it->first, it->second);
  } else {
    for (auto& [value, spot] : spots) place(value, spot);
  }
  // With no spots, at is still -1 and the count is 0.
  return at + 1;
}

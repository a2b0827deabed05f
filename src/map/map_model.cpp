// The map of a zone as its writers draw it: the panels, and each exit's kind.
#include "map/map_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

ExitKind kindOf(const GridLayout& layout, int32_t room, int direction, int32_t target) {
  if (target == NO_EXIT) return ExitKind::None;
  if (!isValidRoom(target)) return ExitKind::Outside;
  if (!layout.placed[target]) return ExitKind::FreeSlot;
  if (layout.continued[room][direction]) return ExitKind::Continued;
  if (!layout.straight[room][direction]) return ExitKind::OutOfLine;
  return ExitKind::Straight;
}

}  // namespace

MapModel buildMapModel(const RoomTable& rooms, const GridLayout& layout, const RoomMarks& marks) {
  MapModel map;
  map.rooms = &rooms;
  map.layout = &layout;
  map.marks = marks;
  std::map<int, MapPanel> byLevel;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    ++map.placedRooms;
    const GridCell& c = layout.cell[r];
    MapPanel& panel = byLevel[c.level];
    panel.level = c.level;
    panel.column[c.x] = 0;
    panel.row[c.y] = 0;
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const DirectionInfo& info = DIRECTIONS[d];
      MapExit& exit = map.exits[r][d];
      exit.target = rooms[r].*info.exit;
      exit.kind = kindOf(layout, r, d, exit.target);
      exit.door = rooms[r].*info.doorExists;
      if (exit.kind == ExitKind::None || exit.isBroken()) continue;
      exit.leadsBack = rooms[exit.target].*oppositeOf(info).exit == r;
      exit.twoWay = exit.leadsBack && exit.target != r;
    }
  }
  std::map<int, int> panelOfLevel;
  for (auto& [level, panel] : byLevel) {
    panel.columns = squeezeSpots(panel.column, false);
    panel.rows = squeezeSpots(panel.row, true);
    panelOfLevel[level] = static_cast<int>(map.panels.size());
    map.panels.push_back(std::move(panel));
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    if (layout.placed[r]) map.panelOf[r] = panelOfLevel[layout.cell[r].level];
  return map;
}

int squeezeSpots(std::map<int, int>& spots, bool downwards) {
  int at = -1, last = 0;
  const auto place = [&](int value, int& spot) {
    at = at < 0 ? 0 : at + std::min(2, std::abs(value - last));
    last = value;
    spot = at;
  };
  if (downwards) {
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) place(it->first, it->second);
  } else {
    for (auto& [value, spot] : spots) place(value, spot);
  }
  return at + 1;
}

// The map of a zone as its writers draw it: one panel per level, and each exit's kind.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "map/grid.h"
#include "zone/directions.h"
#include "zone/room_table.h"

// What the map marks on each room besides its exits, by room number.
struct RoomMarks {
  const bool* reached;         // a chain of exits from room 0 reaches it
  const bool* cutAtLineLimit;  // lines past the last one the emulator reads set more of it
};

// How an exit is drawn.
enum class ExitKind {
  None,       // the room has no exit that way
  Outside,    // broken: it leads to a number outside the table
  FreeSlot,   // broken: it leads to a slot of the table that the map does not place
  Continued,  // straight until a fold of a long part cut it: the map goes on at its target
  OutOfLine,  // its target is placed elsewhere on the grid, or it is a self-exit
  Straight,   // in line with its target on the grid
};

struct MapExit {
  ExitKind kind = ExitKind::None;
  int32_t target = NO_EXIT;
  bool leadsBack = false;  // the target's exit the other way leads back here
  bool twoWay = false;     // it leads back, and to another room: the pair is drawn as one
  bool door = false;       // this exit's own door
  bool isBroken() const { return kind == ExitKind::Outside || kind == ExitKind::FreeSlot; }
};

// The rooms of one level.
struct MapPanel {
  int level = 0;
  // The panel's column of each x and row of each y that holds a room of its level, counted
  // from its west and its north edge. Runs of empty columns and rows shrink to one, which
  // keeps every straight link straight.
  std::map<int, int> column, row;
  int columns = 0, rows = 0;
};

struct MapModel {
  const RoomTable* rooms = nullptr;
  const GridLayout* layout = nullptr;
  RoomMarks marks{};
  std::vector<MapPanel> panels;  // the lowest level first
  int panelOf[MAX_ROOMS] = {};   // the panel of each placed room
  MapExit exits[MAX_ROOMS][DIRECTION_COUNT];
  int placedRooms = 0;

  const MapExit& exit(int32_t room, const DirectionInfo& d) const {
    return exits[room][static_cast<int>(d.direction)];
  }
  // The panel of a placed room, and its column and row there.
  const MapPanel& panel(int32_t room) const {
    return panels[static_cast<std::size_t>(panelOf[room])];
  }
  int column(int32_t room) const { return panel(room).column.at(layout->cell[room].x); }
  int row(int32_t room) const { return panel(room).row.at(layout->cell[room].y); }
};

// The map of the rooms that `layout` places, from their exits in `rooms`. `rooms`, `layout`
// and what `marks` points to must outlive the model.
MapModel buildMapModel(const RoomTable& rooms, const GridLayout& layout, const RoomMarks& marks);

// Numbers the coordinates that are the keys of `spots` in order, or from the highest down,
// leaving one empty spot at most between two taken ones, so that straight links stay straight
// and empty runs shrink. Gives the number of spots.
int squeezeSpots(std::map<int, int>& spots, bool downwards);

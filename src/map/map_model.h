// The map of a zone as its writers draw it: one panel per level, each exit's kind, the links
// that cross, and the rooms' terrain.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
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
  bool self = false;       // it leads back into its own room
  // A straight link on a level that this exit draws: a pair is drawn by its exit that points
  // east or north, a one-way link by its own exit.
  bool drawsLink = false;
  bool isBroken() const { return kind == ExitKind::Outside || kind == ExitKind::FreeSlot; }
};

// The rooms of one level, on the map's columns and rows, which every level shares so that a
// room stands at the same spot on its floor plan as the room above or below it on theirs.
struct MapPanel {
  int level = 0;
  // Or the rooms that no exit joins to another, in rows of their own under the levels, each in
  // a spot of its own rather than a cell of the grid.
  bool lone = false;
  // The columns and rows of the map that its rooms stand in, the first and how many.
  int firstColumn = 0, columns = 0, firstRow = 0, rows = 0;
};

// Two straight links of one level that cross where no room stands: the link along a row that
// `across` and `acrossDirection` draw, and the one along a column that `under` draws.
struct MapCrossing {
  int32_t across;
  Direction acrossDirection;
  int32_t under;
  Direction underDirection;
};

// How many rooms that no exit joins stand in a row.
constexpr int LONE_PER_ROW = 8;

struct MapModel {
  const RoomTable* rooms = nullptr;
  const GridLayout* layout = nullptr;
  RoomMarks marks{};
  // The rooms drawn as reached: those of marks.reached, or when room 0 has no exit at all,
  // every room that a chain of exits from a room with exits reaches (and room 0).
  bool reached[MAX_ROOMS] = {};
  bool reachedFromRoomsWithExits = false;
  std::vector<MapPanel> panels;  // the highest level first
  int panelOf[MAX_ROOMS] = {};   // the panel of each placed room
  MapExit exits[MAX_ROOMS][DIRECTION_COUNT];
  std::vector<MapCrossing> crossings;
  // The Sector values of the placed rooms, as the file spells them, in the order of the first
  // room that has each; and each room's, or -1 for a room without one.
  std::vector<std::string> sectors;
  int sectorOf[MAX_ROOMS] = {};
  // Each placed room's name as the map shows it: UTF-8, no more than a tooltip holds.
  std::string names[MAX_ROOMS];
  // And as its box shows it, without the colour codes that the tooltip keeps.
  std::string drawnNames[MAX_ROOMS];
  int placedRooms = 0;

  const MapExit& exit(int32_t room, const DirectionInfo& d) const {
    return exits[room][static_cast<int>(d.direction)];
  }
  // The panel of a placed room, and its column and row there.
  const MapPanel& panel(int32_t room) const {
    return panels[static_cast<std::size_t>(panelOf[room])];
  }
  int column(int32_t room) const {
    return loneSpot[room] >= 0 ? loneSpot[room] % LONE_PER_ROW : columnOf.at(layout->cell[room].x);
  }
  int row(int32_t room) const {
    return loneSpot[room] >= 0 ? loneSpot[room] / LONE_PER_ROW : rowOf.at(layout->cell[room].y);
  }
  // Each lone room's spot in the rows of lone rooms, or -1.
  int loneSpot[MAX_ROOMS] = {};

  // The map's column of each x and row of each y that holds a room on some level, counted from
  // the west and the north. A run of empty columns or rows shrinks to nothing where a straight
  // link spans it, and to one elsewhere, which keeps parts that no link joins apart.
  std::map<int, int> columnOf, rowOf;
  int columns = 0, rows = 0;
};

// The map of the rooms that `layout` places, from their exits in `rooms`. `rooms`, `layout`
// and what `marks` points to must outlive the model.
MapModel buildMapModel(const RoomTable& rooms, const GridLayout& layout, const RoomMarks& marks);

// Numbers the coordinates that are the keys of `spots` in order, or from the highest down: a
// run of empty coordinates between two taken ones becomes nothing where one of `spans` (from
// one coordinate to another, both taken) reaches over it, and one empty spot elsewhere. Gives
// the number of spots.
int squeezeSpots(std::map<int, int>& spots, bool downwards,
                 const std::vector<std::pair<int, int>>& spans);

// The exits on the SVG map: straight links (bridged where they cross), stubs for the exits out
// of line, broken or cut by a fold, loops for self-exits, and the marks of up and down.
#pragma once

#include <cstdint>
#include <string>

#include "map/map_geometry.h"
#include "map/map_model.h"

// What the map draws for an exit, as the legend names it.
enum class ExitLook {
  None,
  TwoWay,           // a line, drawn by one of its two exits
  OneWay,           // a line with an arrowhead
  UpDown,           // a triangle on the room with the target's number
  OneWayUpDown,     // a hollow one
  OutOfLine,        // a stub with the target's number
  OneWayOutOfLine,  // one with an arrowhead
  OutOfLineUpDown,  // an orange triangle with the target's number
  SelfExit,         // a loop back into the room
  Broken,           // a red stub with the number it leads to
  BrokenUpDown,     // a red triangle with that number
  Continued,        // a stub with a break mark and the number of the room where the map goes on
};
ExitLook lookOf(const MapExit& exit, const DirectionInfo& d);

// Appends to `out` the exits of `room` on its level: its straight links, each with a bridge
// where it runs over another, its stubs and loops. The stubs' numbers go to `numbers`, to be
// drawn over everything else on the panel.
void writeExits(std::string& out, std::string& numbers, const MapModel& map,
                const MapGeometry& geometry, int32_t room);

// Appends to `out` the up and down marks on the box of `room`: a triangle with the number of the
// room it leads to; hollow for a one-way exit, with a bar for a door.
void writeUpDownMarks(std::string& out, const MapModel& map, const MapGeometry& geometry,
                      int32_t room);

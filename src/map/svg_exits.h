// The exits on the SVG map: straight links, stubs, curves for the exits out of line, and the
// marks of up and down on a room.
#pragma once

#include <cstdint>
#include <string>

#include "map/map_model.h"
#include "map/svg_geometry.h"

// Appends to `out` the exits of `room` on its level: straight links, the pairs drawn by the
// room whose exit points east or north, and stubs for the broken exits and the ones that a
// fold cut. The numbers of broken stubs go to `numbers`, to be drawn over everything else.
void writeLinks(std::string& out, std::string& numbers, const MapModel& map,
                const SvgGeometry& geometry, int32_t room);

// Appends to `out` the exits of `room` that do not stand straight: a dashed curve from the side
// the exit leaves by to the side it would enter by. A pair that is two-way is one curve, drawn
// by its lower room.
void writeCurves(std::string& out, const MapModel& map, const SvgGeometry& geometry, int32_t room);

// Appends to `out` the up and down marks on the box of `room`: a triangle with the number of the
// room it leads to; hollow for a one-way exit, with a bar for a door.
void writeUpDownMarks(std::string& out, const MapModel& map, const SvgGeometry& geometry,
                      int32_t room);

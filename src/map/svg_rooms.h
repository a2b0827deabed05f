// The rooms on the SVG map: a box with the room's name and number, its up and down marks, and
// the marks of a room that no exit from room 0 reaches or that the line limit cuts.
#pragma once

#include <cstdint>
#include <string>

#include "map/map_model.h"
#include "map/svg_geometry.h"

// Appends the room's box to `out`, as a group whose title the browser shows on hover.
void writeRoom(std::string& out, const MapModel& map, const SvgGeometry& geometry, int32_t room);

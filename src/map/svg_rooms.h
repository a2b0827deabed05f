// The rooms on the SVG map: a box filled for its Sector with the room's name and number, its up
// and down marks, and the marks of a room that no exit from room 0 reaches or that the line
// limit cuts.
#pragma once

#include <cstdint>
#include <string>

#include "map/map_geometry.h"
#include "map/map_model.h"

// The class of the fill of the map's `sector`-th Sector value.
std::string sectorClass(int sector);

// Appends the room's box to `out`, as a group whose title the browser shows on hover and whose
// data-room attribute holds the room's number.
void writeRoom(std::string& out, const MapModel& map, const MapGeometry& geometry, int32_t room);

// The fills that show each Sector value on the map: a builder's terrain, in light colours on
// which the room's dark text stays readable.
#pragma once

#include <string>
#include <vector>

// The fill of each of `sectors` (distinct values, in the map's order), as #rrggbb: the colour of
// the terrain a common value names ("Forest" green, "Water" blue), else the next colour no
// value has taken. Two values never share a colour while colours last; past them, the values
// share OTHER_SECTOR_FILL.
std::vector<std::string> sectorFills(const std::vector<std::string>& sectors);

extern const char* const OTHER_SECTOR_FILL;

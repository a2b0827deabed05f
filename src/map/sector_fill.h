// The fills that show each Sector value on the map: a builder's terrain, in light colours on
// which the room's dark text stays readable.
#pragma once

#include <string>
#include <vector>

// The fill of each of `sectors` (distinct values, in the map's order), as #rrggbb: the terrain's
// that a name of the vocabulary gives ("Forest" green, "Water" blue), the same in every zone;
// else one of a few other fills, picked by the value itself. Two values outside the vocabulary
// share no fill while those last; past them, they share OTHER_SECTOR_FILL.
std::vector<std::string> sectorFills(const std::vector<std::string>& sectors);

extern const char* const OTHER_SECTOR_FILL;

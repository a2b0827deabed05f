// Where the map places one room from another, in words, for the findings about the map.
#pragma once

#include <string>

#include "map/grid.h"

// A cell's offset in words, "2 east, 1 north and 1 up", or "the same cell".
std::string describeOffset(const GridCell& from, const GridCell& to);

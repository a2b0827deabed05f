// The zone's map in Graphviz DOT, on the same grid as the SVG map.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "map/map_model.h"

// Writes `map` for `neato -n2` or `dot`, which the graph's layout attribute sends to neato: each
// level a panel and each room a box pinned where the SVG map draws it (pos in points, the
// highest level on top), filled for its Sector; rooms are numbered as the game numbers them in
// zone `zoneNumber`. A two-way pair is one line, a one-way exit an arrow, a door a brown line;
// up and down are marks in the room's label; an exit out of line, broken or cut by a fold leads
// to a marker beside its room that names the room it leads to.
void writeDotMap(std::ostream& out, const MapModel& map, int32_t zoneNumber,
                 const std::string& title);

// The zone's map in Graphviz DOT, on the same grid as the SVG map.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "map/map_model.h"

// Writes `map`, each room pinned to its cell (pos in points, levels side by side), for
// `neato -n2` or `dot`, which the graph's layout attribute sends to neato; rooms are numbered
// as the game numbers them in zone `zoneNumber`. A two-way pair is one line, a one-way exit an
// arrow, a door a brown line; up and down are marks in the room's label; exits out of line are
// dashed and named; broken exits lead to red markers.
void writeDotMap(std::ostream& out, const MapModel& map, int32_t zoneNumber,
                 const std::string& title);

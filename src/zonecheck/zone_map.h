// The zone's map in Graphviz DOT, on the same grid as the SVG map.
#pragma once

#include <ostream>
#include <string>

#include "zonecheck/grid_layout.h"
#include "zonecheck/zone_check.h"

// Writes the map of the rooms that `check` found defined, each pinned to its cell of `layout`
// (pos in points, levels side by side), for `neato -n2` or `dot`, which the graph's layout
// attribute sends to neato. A two-way pair is one line, a one-way exit an arrow, a door a
// brown line; up and down are marks in the room's label; exits out of line are dashed and
// named; broken exits lead to red markers.
void writeZoneMap(std::ostream& out, const Zone& zone, const ZoneCheck& check,
                  const GridLayout& layout, const std::string& title);

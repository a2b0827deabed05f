// The zone's map as SVG, drawn on the grid layout: a picture that any browser opens.
#pragma once

#include <ostream>
#include <string>

#include "map/map_model.h"

// Writes `map` with `title` above it. Each level is a panel of its own. Rooms are boxes with
// their name and number; a two-way pair is one line, a one-way exit an arrow, a door a bar
// across its link; up and down are triangles on the room with the target's number. Exits the
// grid cannot draw straight are short dashed stubs in the exit's direction that name their
// target; broken exits are red stubs that name their target. Rooms that no exit from room 0
// reaches have a dashed frame; rooms cut at the line limit carry a red corner. Every room and
// link has a <title> for the browser to show on hover.
void writeSvgMap(std::ostream& out, const MapModel& map, const std::string& title);

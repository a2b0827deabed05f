// The zone's map as SVG, drawn on the grid layout: a picture that any browser opens.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "zonecheck/grid_layout.h"
#include "zonecheck/zone_check.h"

// Writes the map of the rooms that `check` found defined, placed as `layout` puts them, from
// `rooms`, the table the checked zone gave. Each level is a panel of its own. Rooms are
// boxes with their name and number; a two-way pair is one line, a one-way exit an arrow, a
// door a bar across its link; up and down are triangles on the room with the target's number.
// Exits the grid cannot draw straight are dashed curves; broken exits are red stubs that name
// their target. Rooms that no exit from room 0 reaches are grey; rooms cut at the line limit
// carry a red corner. Every room and link has a <title> for the browser to show on hover.
void writeSvgMap(std::ostream& out, const RoomTable& rooms, const ZoneCheck& check,
                 const GridLayout& layout, const std::string& title);

// Text from the zone file made fit for XML: valid UTF-8 kept, other bytes read as Latin-1,
// control bytes and the characters XML forbids dropped, and & < > " ' escaped.
std::string xmlText(std::string_view bytes);

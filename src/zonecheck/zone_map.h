// The zone's map in Graphviz DOT: rooms as boxes, exits as labelled arrows.
#pragma once

#include <ostream>
#include <string>

#include "zonecheck/zone_check.h"

// Writes the map of the rooms that `check` found defined, from the room table as the checked
// file left it. North is drawn up; a two-way pair of exits is one line with two arrowheads;
// doors are dashed; up and down are coloured apart; broken exits are red, to a marked node.
void writeZoneMap(std::ostream& out, const ZoneCheck& check, const std::string& title);

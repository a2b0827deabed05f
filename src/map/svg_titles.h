// The texts that a browser shows on hover over the SVG map, escaped for XML: a room's number,
// name, first lines of description and exits; a link's rooms and door; a stub's target.
#pragma once

#include <cstdint>
#include <string>

#include "map/map_model.h"
#include "zone/directions.h"

// "12 Harbour Quay", not yet escaped.
std::string roomLabel(const MapModel& map, int32_t room);

std::string roomTitle(const MapModel& map, int32_t room);

// The link of the exit `d` of `room`, and of the way back too when `twoWay`.
std::string linkTitle(const MapModel& map, int32_t room, const DirectionInfo& d, bool twoWay);

// The stub of an exit out of line, a broken one, or one that a fold cut.
std::string stubTitle(const MapModel& map, int32_t room, const DirectionInfo& d);

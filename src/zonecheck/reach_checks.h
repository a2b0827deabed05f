// The check of reachability: the parts of a zone that no chain of exits from room 0 reaches.
#pragma once

#include "zonecheck/check_context.h"

// Marks the result's reached rooms, and gives one warning for each part of the zone (unreached
// rooms joined by exits either way) that is not reached, at the first line of its lowest room.
void checkReachability(CheckContext& context);

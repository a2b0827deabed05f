// The checks of exits and doors: exits that lead nowhere, or one way, or into their own room;
// door fields that make no door or half a one; and exits that the map cannot draw straight.
#pragma once

#include "zonecheck/check_context.h"

// Each defined room's exits and doors, room by room.
void checkExitsAndDoors(CheckContext& context);
// Lays out the defined rooms into the result's layout, and tells each exit that it cannot
// draw straight where an exit to the wrong room shows: a two-way pair once, at its first exit.
void checkMap(CheckContext& context);

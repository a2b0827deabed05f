// The checks of each room's fields: set twice, numbers that read as something else, and the
// Name and Description a room lacks.
#pragma once

#include "zonecheck/check_context.h"

// Fields set more than once, the ZoneNumber among them, and the numbers of the values that
// count (the last ones set).
void checkFields(CheckContext& context);
// Defined rooms without a Name line or a Description line, unless a line told already meant
// to give them one.
void checkNamesAndDescriptions(CheckContext& context);

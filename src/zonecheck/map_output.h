// The map options' output: the map of one zone as --svg, --dot or --layout ask for it.
#pragma once

#include <ostream>

#include "zonecheck/check_files.h"
#include "zonecheck/options.h"

// Writes the map of `file` that `options` ask for; the maps draw the layout that the checks
// judged.
void writeMap(const Options& options, const CheckedFile& file, std::ostream& out);

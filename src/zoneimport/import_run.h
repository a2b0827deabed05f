// One run of zoneimport: the area files read and imported, the findings reported in zonecheck's
// form, and the zone (or each part of a split one) written.
#pragma once

#include <ostream>

#include "platform/stream_output.h"
#include "zoneimport/import_options.h"

// Imports the areas of `options` and writes the zone to its -o file or to `standardOutput`.
// The findings go to standard output when the zone goes to a file, else to `errors`, which also
// takes the run's own problems. Gives back the exit status: 0, 1 when an error was found
// (nothing is written then), 2 when a file cannot be read or imported, or a write fails (an -o
// file is then left as it was).
int runImport(const ImportOptions& options, StandardStream& standardOutput, std::ostream& errors);

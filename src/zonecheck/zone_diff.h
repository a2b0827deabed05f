// Two versions of a zone compared in a builder's terms: rooms added, removed or renumbered;
// names, descriptions and sectors changed; exits added, removed or pointed elsewhere, and
// doors, each with the rooms' names; and the findings that are new or gone.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "zonecheck/check_files.h"
#include "zonecheck/options.h"

// The differences from `before` to `after`, one line each (without its LF): the zone number,
// then the rooms in order of number, then the findings that `options` report which are new and
// those which are gone. Empty when the two load the same rooms and give the same findings,
// however their lines are ordered.
std::vector<std::string> zoneDifferences(const CheckedFile& before, const CheckedFile& after,
                                         const Options& options);

// zonecheck --diff OLD NEW: writes the differences to `out`, one a line; gives back 0
// when there are none, 1 when there are, and 2 when a file cannot be read, which is said on
// `problems`, as diff does.
int writeDiff(const Options& options, std::ostream& out, std::ostream& problems);

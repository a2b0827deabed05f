// zonecheck --watch: the files checked again each time one of them is saved, until Ctrl-C, as
// compilers' watch modes do, so that an editor's problem matcher can follow it: a line when a
// check starts, the findings, and "Found 2 errors and 1 warning. Watching for file changes."
// when it is done. With a map option, the map is drawn again into its -o file instead.
#pragma once

#include "platform/stream_output.h"
#include "zonecheck/options.h"

// The exit status of a watch that Ctrl-C ended, as a shell gives a program that SIGINT ended.
constexpr int INTERRUPTED_STATUS = 130;

// Watches the files of `options` (and the baseline), polling, on every system alike, and checks
// them at once and after each change. A change is taken once the files have stayed as they are
// for one poll, so that a file saved twice quickly is checked once, as last saved. After the
// first check, standard output shows the files that changed and the totals of all (the -o file
// holds them all). A file that is no regular file is never opened as one would wait on it (a
// named pipe): it is an error until it is a regular file again. On a terminal the screen is
// cleared before each check. Gives back INTERRUPTED_STATUS after Ctrl-C, or 2 when
// standard output cannot be written.
int watchFiles(const Options& options, StandardStream& standardOutput);

// The command loop: start-up, then prompt, read, split, expand, dispatch, until "quit".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/shell_state.h"

// The most bytes of a typed line that are kept, far past any command: a line without end (input
// from /dev/zero) must not fill memory. The rest of a longer line is read and dropped, and the
// first such line of a run is told on standard error.
constexpr std::size_t MAX_TYPED_LINE_BYTES = std::size_t{4} << 20;

// Reads the command line (the arguments after the program's name), then runs the start-up
// sequence and the loop on the console. Returns the exit status: 0; 1 when standard input
// could not be read or standard output could not be written; 2 for a wrong command line, or
// a zone file named on it that cannot be read (told before any banner).
int runShell(const std::vector<std::string>& arguments = {});

// Splits the line held in state.rawinput at its first blank: the blank and all after it go to
// state.arguments. A tab does not split.
void splitInputLine(ShellState& state);

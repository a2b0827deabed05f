// The command loop: start-up, then prompt, read, split, expand, dispatch, until "quit".
#pragma once

#include "shell/shell_state.h"

// Runs the start-up sequence and the loop on the console. Returns the exit status: 0, or 1
// when standard input could not be read or standard output could not be written.
int runShell();

// Splits the line held in state.rawinput at its first blank: the blank and all after it go to
// state.arguments. A tab does not split.
void splitInputLine(ShellState& state);

// The commands: what one input line does.
#pragma once

#include "shell/shell_state.h"

// Carries out the command that state.input names: a move, a jump, a view, a reload, an
// answer. Changes no field of the state but currentRoom, which stays a valid room number.
CommandOutcome dispatchCommand(ShellState& state);

// One wrong exit number, one finding: an exit whose target does not lead back, where another
// room does lead back into the exit's room the opposite way, was most likely meant for that
// room. Its other consequences become notes of its one warning.
#pragma once

#include "zonecheck/check_context.h"

// Adds "did you mean room N?" to each one-way exit that has exactly one such room N, and folds
// into it as notes the one-way warning of N's exit back and the map's contradictions of the two
// exits. Guesses nothing where no room or several rooms lead back, where the way back was told
// as a mistyped line already, or where the folded warning makes a guess of its own.
void foldMistypedExits(CheckContext& context);

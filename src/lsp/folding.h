// Folding ranges: a room's run of lines folds to its first.
#pragma once

#include "lsp/protocol.h"

// One FoldingRange for each run of two or more lines in a row that set the same room, among
// the lines the emulator reads.
Json foldingRanges(const Locator& at);

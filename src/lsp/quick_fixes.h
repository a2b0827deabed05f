// Quick fixes: the edits that a finding already knows.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// The CodeActions of kind quickfix for the lines from `from` to `to`: a mistyped key made the
// one meant, blanks where the TAB belongs made a TAB, a door flag made exactly True, the CRs
// at a value's end removed, and the way back added for a one-way exit whose room has none.
Json quickFixes(const Locator& at, std::size_t from, std::size_t to);

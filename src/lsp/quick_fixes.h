// Quick fixes: the edits that a finding already knows.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// The kind of every CodeAction offered.
inline constexpr char QUICK_FIX_KIND[] = "quickfix";

// The CodeActions of kind quickfix for the lines from `from` to `to`: a mistyped key made the
// one meant, blanks where the TAB belongs made a TAB, a door flag made exactly True, the CRs
// at a value's end removed, and the way back added for a one-way exit whose room has none.
Json quickFixes(const Locator& at, std::size_t from, std::size_t to);

// textDocument/codeAction: the quick fixes from `from` to `to`, or none when params.context.only
// asks for other kinds alone.
Json codeActions(const Locator& at, std::size_t from, std::size_t to, const Json* params);

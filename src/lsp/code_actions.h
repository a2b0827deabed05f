// textDocument/codeAction: the quick fixes of the lines asked about, and one action that makes
// every fix the document's findings know.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// The kind of the action that makes every fix at once (VS Code's "source.fixAll" on save).
inline constexpr char FIX_ALL_KIND[] = "source.fixAll";

// The source.fixAll CodeAction: every fix of a finding that zonecheck reports, one edit each,
// but the ways back, which add exits a builder may not want; null when none is left.
Json fixAll(const Locator& at);

// The actions from `from` to `to` of the kinds params.context.only asks for: the quick fixes,
// and the fix-all action when it asks for source.fixAll (or all of "source"). Asked for no kind,
// the quick fixes, and with them the fix-all action when the document has two fixes or more.
Json codeActions(const Locator& at, std::size_t from, std::size_t to, const Json* params);

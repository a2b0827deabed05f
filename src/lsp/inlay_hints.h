// Inlay hints: where each exit leads, after its value.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// An InlayHint after the value of every exit line from `from` to `to`: where it leads.
Json inlayHints(const Locator& at, std::size_t from, std::size_t to);

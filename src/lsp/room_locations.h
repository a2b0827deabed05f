// Where a document's rooms stand: go to definition, references and the outline.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// The first line of the room that the exit or room digits at `offset` name, or null.
Json definitionAt(const Locator& at, std::size_t offset);

// Every exit that leads into the room named at `offset` (and its first line when
// `withDeclaration`), or null when no room is named there.
Json referencesAt(const Locator& at, std::size_t offset, bool withDeclaration);

// One DocumentSymbol per defined room, "12 Mill Street", in the order the rooms begin.
Json documentSymbols(const Locator& at);

// Moving through a zone by its rooms: hover, go to definition, references, the outline and
// the inlay hints after each exit.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// A Hover for what stands at `offset`, or null: the room an exit or room digits name as the
// emulator shows it on arriving, or a line on what a key sets.
Json hoverAt(const Locator& at, std::size_t offset);

// The first line of the room that the exit or room digits at `offset` name, or null.
Json definitionAt(const Locator& at, std::size_t offset);

// Every exit that leads into the room named at `offset` (and its first line when
// `withDeclaration`), or null when no room is named there.
Json referencesAt(const Locator& at, std::size_t offset, bool withDeclaration);

// One DocumentSymbol per defined room, "12 Mill Street", in the order the rooms begin.
Json documentSymbols(const Locator& at);

// An InlayHint after the value of every exit line from `from` to `to`: where it leads.
Json inlayHints(const Locator& at, std::size_t from, std::size_t to);

// What a key sets, in one line.
std::string keySummary(const RoomKey* key, bool zoneNumberLine);

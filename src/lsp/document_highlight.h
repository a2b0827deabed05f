// Document highlight: a room number lights up its room's lines and the exits into it.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// On the room digits or an exit's value at `offset`: every line that sets a field of the room
// it names (as written to), and the number of every exit into it (as read); null elsewhere.
Json documentHighlights(const Locator& at, std::size_t offset);

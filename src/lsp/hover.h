// Hover: the room that an exit or room digits name, as the emulator shows it on arriving, or a
// line on what a key sets.
#pragma once

#include <cstddef>
#include <string>

#include "lsp/protocol.h"

// A Hover for what stands at `offset`, or null.
Json hoverAt(const Locator& at, std::size_t offset);

// What a key sets, in one line.
std::string keySummary(const RoomKey* key, bool zoneNumberLine);

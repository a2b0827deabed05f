// Writing a zone: completion of keys and exit values, and renaming a room number.
#pragma once

#include <cstddef>
#include <string>

#include "lsp/protocol.h"

// The CompletionItems at `offset`: the room keys after room digits (and ZoneNumber on a line
// without them), the defined rooms with their names in an exit's value, True after a
// DoorExists key.
Json completionAt(const Locator& at, std::size_t offset);

// The room number at `offset` that a rename can change, as {range, placeholder}; null when
// none stands there.
Answer prepareRenameAt(const Locator& at, std::size_t offset);

// A WorkspaceEdit that renumbers the room named at `offset` to `newName`: its lines' digits
// and the value of every exit into it. Refused, with a message that says why, when the new
// number is no room number, outside 0..199, taken, or past the file's line count.
Answer renameAt(const Locator& at, std::size_t offset, const std::string& newName);

// The call hierarchy, read as rooms: a room's incoming calls are the rooms with an exit into
// it, its outgoing calls the rooms its exits lead to.
#pragma once

#include <cstddef>

#include "lsp/protocol.h"

// The CallHierarchyItem of the defined room that the room digits or exit value at `offset`
// name, in an array; null elsewhere.
Json prepareCallHierarchy(const Locator& at, std::size_t offset);

// The room of a CallHierarchyItem that prepareCallHierarchy gave, by its data; false for
// another item.
bool roomOfItem(const Json* item, int32_t& room);

// The rooms with an exit into `room`, each with the ranges of those exits' numbers; by room.
Json incomingCalls(const Locator& at, int32_t room);
// The defined rooms that the exits of `room` lead to, each with the ranges of the exits'
// numbers, in the order of the room's lines.
Json outgoingCalls(const Locator& at, int32_t room);

// The grid layout: every defined room in a cell of the grid, and its exits as straight links
// wherever the other exits allow it.
#pragma once

#include "map/grid.h"
#include "zone/room_table.h"

// Lays out the rooms marked in `defined` from their exits in `rooms`. Each room gets a
// cell of its own. Exits are honoured in turn (two-way pairs first, the four ways on a level
// before up and down, those nearer room 0 first) as long as they agree with the ones before;
// a link already straight stays straight when a collision spreads the grid. Parts that no
// honoured exit joins are laid out apart and packed side by side and row under row, in the
// proportions of a picture; a single part keeps its own shape.
GridLayout layOutGrid(const RoomTable& rooms, const bool defined[MAX_ROOMS]);

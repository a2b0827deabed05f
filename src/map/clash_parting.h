// The layout's second stage: each part's axes placed from the honoured exits' orders, and the
// grid spread where two rooms share a cell or a room stands on a straight link.
#pragma once

#include "map/layout_state.h"

// Places every axis of every part, then parts what clashes, one more order at a time, until no
// two rooms share a cell and no room stands on a straight link that a parting can clear.
void partClashes(LayoutState& state);

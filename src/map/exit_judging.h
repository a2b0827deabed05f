// The layout's last stage: which exits the packed picture draws straight, which a fold
// continues elsewhere, and which contradict the grid.
#pragma once

#include "map/grid.h"
#include "map/layout_state.h"

// Fills `layout`'s straight, continued and contradictions from where `layout` placed the rooms
// and where `state` had them in their parts before packing.
void judgeExits(const LayoutState& state, GridLayout& layout);

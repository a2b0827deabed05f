// The layout's first stage: the exits honoured as orders on the rooms' coordinates, as long as
// they agree with those honoured before, and the parts that the honoured exits join.
#pragma once

#include "map/layout_state.h"

// Collects the exits between defined rooms in the order they are honoured (two-way pairs
// first, the four ways on a level before up and down, those nearer room 0 first), honours each
// that agrees with the ones before, and numbers the parts they join from the lowest room of
// each. Marks the rooms a walk from room 0 reaches.
void honourExits(LayoutState& state);

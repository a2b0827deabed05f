// The layout's third stage, between compactions: stairs that stretch a level, and rooms of one
// link that read better beside their neighbour than at the end of a long crossing link.
#pragma once

#include "map/compaction.h"
#include "map/layout_state.h"

// A second stair between two levels that makes links on one of them longer than they need be
// is let go: the stair is then out of line, unless the levels agree all the same.
void releaseStretchingStairs(LayoutState& state, PartCompactor& compactor);
// Takes off the grid each room of one link whose link is longer than one cell and crosses
// another. True when it took any.
bool detachCrossingLeaves(LayoutState& state);
// Sets each detached room in a free cell as near as may be to where its link points from its
// anchor: there, when the cell is free, so that the link stands straight again.
void attachDetached(LayoutState& state);

// Setting boxes in shelves, left to right and shelf under shelf, with the shelf width that
// gives the picture the shape wanted.
#pragma once

#include <functional>
#include <vector>

struct ShelfBox {
  int width = 0, height = 0;
};

struct Shelving {
  struct Spot {
    int left = 0, top = 0;  // counted right and down from the corner of the picture
  };
  std::vector<Spot> spots;  // of each box, in their order
  int width = 0, height = 0;
  int shelves = 0;
};

// Sets `boxes` in their order on shelves no wider than `limit` (a box wider than that stands
// alone on its shelf), `gapX` apart on a shelf and `gapY` apart between shelves.
Shelving shelve(const std::vector<ShelfBox>& boxes, int limit, int gapX, int gapY);

// Of the shelvings for each shelf width in `limits`, tried in order, the first that no later one
// is `better` than. Stops trying once one shelf holds every box: wider shelves change nothing.
Shelving bestShelving(
    const std::vector<ShelfBox>& boxes, const std::vector<int>& limits, int gapX, int gapY,
    const std::function<bool(const Shelving& tried, const Shelving& best)>& better);

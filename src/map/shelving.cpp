// Setting boxes in shelves, and the shelf width that shapes the picture best.
#include "map/shelving.h"

#include <algorithm>

// Places boxes left to right in the order given, so spots[i] belongs to boxes[i]; bestShelving
// compares one such layout per limit.
Shelving shelve(const std::vector<ShelfBox>& boxes, int limit, int gapX, int gapY) {
  Shelving shelving;
  shelving.spots.resize(boxes.size());
  int x = 0, top = 0, shelfHeight = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // A shelf's first box stays even when wider than the limit. With limit 10 and gap 1, widths 6
    // and 4 need 7 + 4 = 11, so the second starts a new shelf.
    if (x > 0 && x + boxes[i].width > limit) {
      top += shelfHeight + gapY;
      x = 0;
      shelfHeight = 0;
    }
    if (x == 0) ++shelving.shelves;
    shelving.spots[i] = {x, top};
    x += boxes[i].width + gapX;
    // x already counts the gap after this box.
    shelving.width = std::max(shelving.width, x - gapX);
    shelfHeight = std::max(shelfHeight, boxes[i].height);
  }
  shelving.height = top + shelfHeight;
  return shelving;
}

Shelving bestShelving(
    const std::vector<ShelfBox>& boxes, const std::vector<int>& limits, int gapX, int gapY,
    const std::function<bool(const Shelving& tried, const Shelving& best)>& better) {
  Shelving best;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    Shelving tried = shelve(boxes, limits[i], gapX, gapY);
    const bool oneShelf = tried.shelves <= 1 && tried.width <= limits[i];
    if (i == 0 || better(tried, best)) best = std::move(tried);
    // With limits in increasing order, wider ones would only repeat this single shelf.
    if (oneShelf) break;
  }
  return best;
}

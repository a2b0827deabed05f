// Packing the parts of a zone, each laid out on its own, into one picture: a part far longer
// than wide folded into bands, and the parts set in shelves in the proportions of a screen.
#include "map/part_packing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "map/grid.h"
#include "map/shelving.h"

namespace {

enum { X, Y };
// A part is folded only when it is at least this many cells long: some four screens wide, or
// three and a half high. Anything shorter a builder scrolls along more easily than follows
// across folds.
constexpr int MIN_FOLDED = 40;

// Folds the parts far longer than wide into bands: `folded` gets the x and y of every room of
// `parts` from `coord`, the x and y in each part's own frame.
void foldLongParts(const std::vector<LaidOutPart>& parts, const int coord[2][MAX_ROOMS],
                   int folded[2][MAX_ROOMS]) {
  std::copy(std::begin(coord[X]), std::end(coord[X]), std::begin(folded[X]));
  std::copy(std::begin(coord[Y]), std::end(coord[Y]), std::begin(folded[Y]));
  for (int part = 0; part < static_cast<int>(parts.size()); ++part) {
    const auto& members = parts[at(part)].rooms;
    int low[2] = {coord[X][members[0]], coord[Y][members[0]]}, high[2] = {low[0], low[1]};
    for (const int32_t r : members) {
      for (int axis = X; axis <= Y; ++axis) {
        low[axis] = std::min(low[axis], coord[axis][r]);
        high[axis] = std::max(high[axis], coord[axis][r]);
      }
    }
    const int width = high[X] - low[X] + 1, height = high[Y] - low[Y] + 1;
    // The shape in cell heights: a cell is wider than high.
    const int wide = width * CELL_WIDTH_PER_HEIGHT, tall = height;
    const bool alongX = wide > 4 * tall && width >= MIN_FOLDED;
    const bool alongY = tall > 4 * wide && height >= MIN_FOLDED;
    if (!alongX && !alongY) continue;
    const int length = alongX ? width : height, breadth = alongX ? height : width;
    // The number of bands that brings the shape nearest half again as wide as high.
    int bands = 1;
    double bestScore = 0;
    for (int k = 2; k <= length / 3; ++k) {
      const int band = (length + k - 1) / k;
      const double w =
          alongX ? band * CELL_WIDTH_PER_HEIGHT : (k * breadth + k - 1) * CELL_WIDTH_PER_HEIGHT;
      const double h = alongX ? k * breadth + k - 1 : band;
      const double score = std::abs(std::log(w / h / 1.5));
      if (bands == 1 || score < bestScore) {
        bands = k;
        bestScore = score;
      }
    }
    if (bands == 1) continue;
    const int band = (length + bands - 1) / bands;
    for (const int32_t r : members) {
      if (alongX) {
        // Bands from west to east go row under row.
        const int b = (coord[X][r] - low[X]) / band;
        folded[X][r] = coord[X][r] - b * band;
        folded[Y][r] = coord[Y][r] - b * (height + 1);
      } else {
        // Bands from north to south go side by side.
        const int b = (high[Y] - coord[Y][r]) / band;
        folded[Y][r] = coord[Y][r] + b * band;
        folded[X][r] = coord[X][r] + b * (width + 1);
      }
    }
  }
}

}  // namespace

void packParts(const std::vector<LaidOutPart>& parts, const GridCell cells[MAX_ROOMS],
               GridLayout& layout) {
  int coord[2][MAX_ROOMS] = {}, folded[2][MAX_ROOMS] = {};
  for (const LaidOutPart& part : parts) {
    for (const int32_t r : part.rooms) {
      coord[X][r] = cells[r].x;
      coord[Y][r] = cells[r].y;
    }
  }
  foldLongParts(parts, coord, folded);
  struct Box {
    int part, minX, minY, width, height;
  };
  std::vector<Box> boxes;
  for (int part = 0; part < static_cast<int>(parts.size()); ++part) {
    const auto& members = parts[at(part)].rooms;
    Box box{part, folded[X][members[0]], folded[Y][members[0]], 0, 0};
    int maxX = box.minX, maxY = box.minY;
    for (const int32_t r : members) {
      box.minX = std::min(box.minX, folded[X][r]);
      box.minY = std::min(box.minY, folded[Y][r]);
      maxX = std::max(maxX, folded[X][r]);
      maxY = std::max(maxY, folded[Y][r]);
    }
    box.width = maxX - box.minX + 1;
    box.height = maxY - box.minY + 1;
    boxes.push_back(box);
  }
  // Parts that a walk from room 0 reaches come before those it never does, which end the
  // picture apart.
  const auto reachedPart = [&](const Box& box) { return parts[at(box.part)].reached; };
  // The part of room 0, when there is one, stays first.
  const bool roomZeroFirst = !boxes.empty() && parts[0].rooms[0] == 0;
  std::stable_sort(boxes.begin() + (roomZeroFirst ? 1 : 0), boxes.end(),
                   [&](const Box& a, const Box& b) {
                     if (reachedPart(a) != reachedPart(b)) return reachedPart(a);
                     return parts[at(a.part)].rooms.size() > parts[at(b.part)].rooms.size();
                   });
  int widest = 0, total = 0;
  std::vector<ShelfBox> sizes;
  for (const Box& box : boxes) {
    widest = std::max(widest, box.width);
    total += box.width + 1;
    sizes.push_back({box.width, box.height});
  }
  std::vector<int> limits;
  for (int limit = widest; limit <= std::max(widest, total); ++limit) limits.push_back(limit);
  // The picture's shape: half again as wide as high suits a screen.
  const auto score = [](const Shelving& s) {
    return std::abs(
        std::log(static_cast<double>(s.width * CELL_WIDTH_PER_HEIGHT) / s.height / 1.5));
  };
  const Shelving best = bestShelving(
      sizes, limits, 1, 1,
      [&](const Shelving& tried, const Shelving& was) { return score(tried) < score(was) - 1e-9; });
  layout.width = best.width;
  layout.height = best.height;
  bool firstLevel = true;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    const auto& members = parts[at(box.part)].rooms;
    const int baseLevel = cells[members[0]].level;
    for (const int32_t r : members) {
      GridCell& cell = layout.cell[r];
      cell.x = folded[X][r] - box.minX + best.spots[i].left;
      // Shelves run down the picture, and north is up.
      cell.y = best.height - 1 - best.spots[i].top - (box.height - 1) + folded[Y][r] - box.minY;
      cell.level = cells[r].level - baseLevel;
      layout.placed[r] = true;
      if (firstLevel || cell.level < layout.lowestLevel) layout.lowestLevel = cell.level;
      if (firstLevel || cell.level > layout.highestLevel) layout.highestLevel = cell.level;
      firstLevel = false;
    }
  }
}

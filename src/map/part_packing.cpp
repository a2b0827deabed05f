// Packing the parts of a zone, each laid out on its own, into one picture: a part far longer
// than wide folded into bands, and the parts set in shelves in the proportions of a screen.
#include "map/part_packing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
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

// The cells that a part's rooms and the straight lines between them may cover, from its box's
// west edge and north row (counted down): every cell between two rooms of a row or a column.
std::vector<std::pair<int, int>> hullOf(const std::vector<int32_t>& members,
                                        const int folded[2][MAX_ROOMS], int west, int north) {
  // Each row's and each column's first and last room.
  std::map<int, std::pair<int, int>> rows, columns;
  for (const int32_t r : members) {
    const int x = folded[X][r] - west, y = north - folded[Y][r];
    auto row = rows.emplace(y, std::make_pair(x, x)).first;
    row->second = {std::min(row->second.first, x), std::max(row->second.second, x)};
    auto column = columns.emplace(x, std::make_pair(y, y)).first;
    column->second = {std::min(column->second.first, y), std::max(column->second.second, y)};
  }
  std::vector<std::pair<int, int>> hull;
  for (const auto& row : rows)
    for (int x = row.second.first; x <= row.second.second; ++x) hull.emplace_back(x, row.first);
  for (const auto& column : columns)
    for (int y = column.second.first; y <= column.second.second; ++y)
      hull.emplace_back(column.first, y);
  std::sort(hull.begin(), hull.end());
  hull.erase(std::unique(hull.begin(), hull.end()), hull.end());
  return hull;
}

// A picture's cost in cells' area, more for a shape farther from a screen's (about twice as
// wide as high in pixels) than a window of another shape would be.
double pictureCost(int width, int height) {
  const double w = width * CELL_WIDTH_PER_HEIGHT, h = height;
  const double shape = std::max(0.0, std::abs(std::log(w / h / 2.0)) - std::log(1.25));
  return w * h * (1 + shape);
}

// Sets each box, in their order, where it makes the picture cheapest: in an empty corner or bay
// of the boxes set before it (a cell apart from their rooms and the lines between them), or
// beside them. `hulls` holds each box's cells that its rooms and its straight links between
// them cover, from its box's corner. The first box stands at the corner of the picture.
Shelving nestBoxes(const std::vector<ShelfBox>& boxes,
                   const std::vector<std::vector<std::pair<int, int>>>& hulls) {
  Shelving result;
  if (boxes.empty()) return result;
  // Cells taken, a cell apart around every cell covered: from (left, top) of the picture so far,
  // which may grow left or up, so the grid is kept with an offset.
  std::vector<std::pair<int, int>> covered;  // in picture coordinates from the first box
  std::vector<std::pair<int, int>> spots(boxes.size());
  int minX = 0, minY = 0, maxX = boxes[0].width, maxY = boxes[0].height;  // exclusive max
  for (const auto& c : hulls[0]) covered.push_back(c);
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const int w = boxes[i].width, h = boxes[i].height;
    // The blocked cells: the covered ones and their neighbours, on a grid one cell wider.
    const int gx = minX - 1, gy = minY - 1, gw = maxX - minX + 2, gh = maxY - minY + 2;
    const auto index = [&](int x, int y) {
      return static_cast<std::size_t>(y - gy) * static_cast<std::size_t>(gw) +
             static_cast<std::size_t>(x - gx);
    };
    std::vector<char> blocked(index(gx, gy + gh), 0);
    for (const auto& c : covered)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) blocked[index(c.first + dx, c.second + dy)] = 1;
    const auto isBlocked = [&](int x, int y) {
      if (x < gx || y < gy || x >= gx + gw || y >= gy + gh) return false;
      return blocked[index(x, y)] != 0;
    };
    double least = 0;
    bool found = false;
    std::pair<int, int> best{0, 0};
    for (int y = minY - h - 1; y <= maxY + 1; ++y) {
      for (int x = minX - w - 1; x <= maxX + 1; ++x) {
        const int nw = std::max(maxX, x + w) - std::min(minX, x);
        const int nh = std::max(maxY, y + h) - std::min(minY, y);
        const double cost = pictureCost(nw, nh);
        if (found && cost >= least - 1e-9) continue;
        bool clear = true;
        for (const auto& c : hulls[i]) {
          if (isBlocked(x + c.first, y + c.second)) {
            clear = false;
            break;
          }
        }
        if (!clear) continue;
        found = true;
        least = cost;
        best = {x, y};
      }
    }
    spots[i] = best;
    for (const auto& c : hulls[i])
      covered.emplace_back(best.first + c.first, best.second + c.second);
    minX = std::min(minX, best.first);
    minY = std::min(minY, best.second);
    maxX = std::max(maxX, best.first + w);
    maxY = std::max(maxY, best.second + h);
  }
  result.width = maxX - minX;
  result.height = maxY - minY;
  for (const auto& spot : spots) result.spots.push_back({spot.first - minX, spot.second - minY});
  return result;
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
  const Shelving shelved = bestShelving(
      sizes, limits, 1, 1,
      [&](const Shelving& tried, const Shelving& was) { return score(tried) < score(was) - 1e-9; });
  // The same parts nested into each other's empty corners, the largest first, those a walk
  // from room 0 reaches before those it never does; kept when that makes the picture cheaper.
  std::vector<std::size_t> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (reachedPart(boxes[a]) != reachedPart(boxes[b])) return reachedPart(boxes[a]);
    return parts[at(boxes[a].part)].rooms.size() > parts[at(boxes[b].part)].rooms.size();
  });
  std::vector<ShelfBox> nestSizes;
  std::vector<std::vector<std::pair<int, int>>> hulls;
  for (const std::size_t i : order) {
    const Box& box = boxes[i];
    nestSizes.push_back({box.width, box.height});
    hulls.push_back(hullOf(parts[at(box.part)].rooms, folded, box.minX, box.minY + box.height - 1));
  }
  const Shelving nested = nestBoxes(nestSizes, hulls);
  Shelving best = shelved;
  if (pictureCost(nested.width, nested.height) < pictureCost(shelved.width, shelved.height)) {
    best = nested;
    for (std::size_t k = 0; k < order.size(); ++k) best.spots[order[k]] = nested.spots[k];
  }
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

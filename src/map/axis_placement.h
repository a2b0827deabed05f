// Placing one axis of one part of the grid: a coordinate for each class that meets the orders,
// with the links between classes as short as the orders let them be.
#pragma once

#include <cstdint>
#include <vector>

#include "map/axis_order.h"
#include "zone/room_table.h"

// Places axes one after another; its buffers are kept from one use to the next, since an axis
// is placed again after each round of partings.
class AxisPlacer {
 public:
  AxisPlacer();

  // Writes into `coord` the coordinate of each room of `part` on the axis that `classes` holds.
  // The rooms of `part` are joined by orders and classes, and its orders have no cycle. The
  // placement: a longest path from the classes that nothing orders before, tightened into a
  // spanning tree of one-cell links (loose ends pulled in next to what they join), then a few
  // sweeps that move each class towards the side where more of its links are. Orders that lead
  // to a room marked in `ignored`, when given, are left out.
  void place(const AxisClasses& classes, const std::vector<int32_t>& part, int coord[MAX_ROOMS],
             const bool* ignored = nullptr);

 private:
  // One axis of one part as a graph of its classes.
  struct ClassGraph {
    struct Edge {
      int lo, hi, weight;
    };
    std::vector<int32_t> roots;
    std::vector<Edge> edges;
    // The edge numbers leaving and entering each class: those of class v run from start[v] to
    // start[v + 1].
    std::vector<int> outStart, outEdges, inStart, inEdges;
    int index[MAX_ROOMS];  // the class number of each root, or -1
  };
  void buildGraph(const AxisClasses& classes, const std::vector<int32_t>& part,
                  const bool* ignored);

  ClassGraph graph_;
  std::vector<int> scratch_, coordScratch_, waitingScratch_, readyScratch_, treeScratch_,
      todoScratch_;
  std::vector<char> inTreeScratch_;
};

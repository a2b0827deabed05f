// Placing one axis of one part of the grid: longest paths, a tree of one-cell links, sweeps.
#include "map/axis_placement.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "map/grid.h"

namespace {

// A run of edge numbers.
struct Span {
  const int *first, *last;
  const int* begin() const { return first; }
  const int* end() const { return last; }
};

}  // namespace

AxisPlacer::AxisPlacer() { std::fill(std::begin(graph_.index), std::end(graph_.index), -1); }

void AxisPlacer::buildGraph(const AxisClasses& classes, const std::vector<int32_t>& part,
                            const bool* ignored) {
  ClassGraph& graph = graph_;
  // Resets only the entries the last build set, so it must run before the roots are cleared.
  for (const int32_t root : graph.roots) graph.index[root] = -1;
  graph.roots.clear();
  graph.edges.clear();
  for (const int32_t r : part) {
    const int32_t root = classes.find(r);
    if (graph.index[root] >= 0) continue;
    graph.index[root] = static_cast<int>(graph.roots.size());
    graph.roots.push_back(root);
  }
  // Each order is read once, from its low end. Its high end must lie in the part too, or its class
  // would have no number here.
  for (const int32_t r : part) {
    for (const Order& order : classes.ordersFrom(r))
      if (ignored == nullptr || !ignored[order.hi])
        graph.edges.push_back({graph.index[classes.find(order.lo)],
                               graph.index[classes.find(order.hi)], order.weight});
  }
  const std::size_t n = graph.roots.size();
  // A counting sort of edge numbers by class. Counts go one place on, so that the running sum
  // turns them into starts: classes with 2, 0 and 1 edges give 0, 2, 2, 3, and the middle class
  // gets an empty run.
  const auto index = [&](std::vector<int>& start, std::vector<int>& list, bool out) {
    start.assign(n + 1, 0);
    for (const ClassGraph::Edge& edge : graph.edges) ++start[at(out ? edge.lo : edge.hi) + 1];
    for (std::size_t v = 0; v < n; ++v) start[v + 1] += start[v];
    list.resize(graph.edges.size());
    std::vector<int>& fill = scratch_;
    // The next free place of each class; a copy, as start must stay as it is.
    fill.assign(start.begin(), start.end() - 1);
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
      const ClassGraph::Edge& edge = graph.edges[e];
      list[at(fill[at(out ? edge.lo : edge.hi)]++)] = static_cast<int>(e);
    }
  };
  index(graph.outStart, graph.outEdges, true);
  index(graph.inStart, graph.inEdges, false);
}

void AxisPlacer::place(const AxisClasses& classes, const std::vector<int32_t>& part,
                       int coord[MAX_ROOMS], const bool* ignored) {
  buildGraph(classes, part, ignored);
  const ClassGraph& graph = graph_;
  const std::size_t n = graph.roots.size();
  const auto outOf = [&](std::size_t v) {
    return Span{graph.outEdges.data() + graph.outStart[v],
                graph.outEdges.data() + graph.outStart[v + 1]};
  };
  const auto inOf = [&](std::size_t v) {
    return Span{graph.inEdges.data() + graph.inStart[v],
                graph.inEdges.data() + graph.inStart[v + 1]};
  };
  std::vector<int>& c = coordScratch_;
  c.assign(n, 0);
  // Longest path from the classes that nothing orders before.
  std::vector<int>& waiting = waitingScratch_;
  std::vector<int>& ready = readyScratch_;
  waiting.resize(n);
  ready.clear();
  for (std::size_t v = 0; v < n; ++v) {
    waiting[v] = graph.inStart[v + 1] - graph.inStart[v];
    if (waiting[v] == 0) ready.push_back(static_cast<int>(v));
  }
  // The list grows while it is walked. A class joins it once its last entering edge is counted
  // off, so its coordinate is final before it is passed on.
  for (std::size_t i = 0; i < ready.size(); ++i) {
    const int v = ready[i];
    for (const int e : outOf(at(v))) {
      const ClassGraph::Edge& edge = graph.edges[at(e)];
      // An order asks for one cell at least, whatever its weight: with A before B, B before C and
      // A before C, they get 0, 1 and 2.
      c[at(edge.hi)] = std::max(c[at(edge.hi)], c[at(v)] + 1);
      if (--waiting[at(edge.hi)] == 0) ready.push_back(edge.hi);
    }
  }
  // The cells a link has beyond the one it needs: ends at 2 and 5 give 2. It stays at 0 or more
  // while the orders hold.
  const auto slack = [&](const ClassGraph::Edge& edge) {
    return c[at(edge.hi)] - c[at(edge.lo)] - 1;
  };
  // A tree of one-cell links, grown from the first class: the loose end nearest to it is
  // pulled in, by moving the whole tree, until the tree holds every class.
  std::vector<char>& inTree = inTreeScratch_;
  inTree.assign(n, 0);
  std::vector<int>& tree = treeScratch_;
  tree.clear();
  std::vector<int>& todo = todoScratch_;
  // Takes in all that one-cell links join to the start, followed both ways.
  const auto grow = [&](int start) {
    todo.assign(1, start);
    inTree[at(start)] = 1;
    while (!todo.empty()) {
      const int v = todo.back();
      todo.pop_back();
      tree.push_back(v);
      for (const Span& list : {outOf(at(v)), inOf(at(v))}) {
        for (const int e : list) {
          const ClassGraph::Edge& edge = graph.edges[at(e)];
          const int other = edge.lo == v ? edge.hi : edge.lo;
          if (inTree[at(other)] || slack(edge) != 0) continue;
          inTree[at(other)] = 1;
          todo.push_back(other);
        }
      }
    }
  };
  if (n > 0) grow(0);
  while (tree.size() < n) {
    int best = -1;
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
      const ClassGraph::Edge& edge = graph.edges[e];
      // Only a link with one end in the tree can pull a new class in.
      if (inTree[at(edge.lo)] == inTree[at(edge.hi)]) continue;
      if (best < 0 || slack(edge) < slack(graph.edges[at(best)])) best = static_cast<int>(e);
    }
    if (best < 0) break;  // cannot happen: a part's classes are joined on every axis
    const ClassGraph::Edge& edge = graph.edges[at(best)];
    // With the low end in the tree at 2 and the high end outside at 5, the tree moves up by 2 and
    // the link is one cell long. With the high end inside, it moves down. As the slack is the
    // least of the crossing links, no other order is broken.
    const int shift = inTree[at(edge.lo)] ? slack(edge) : -slack(edge);
    for (const int v : tree) c[at(v)] += shift;
    grow(inTree[at(edge.lo)] ? edge.hi : edge.lo);
  }
  // Sweeps: each class moves within what its orders allow to the side where the weight of
  // its links lies.
  for (int sweep = 0; sweep < 4; ++sweep) {
    bool moved = false;
    for (std::size_t v = 0; v < n; ++v) {
      // The range the orders leave, given where the neighbours stand now. A side without links
      // stays at its limit, but is not chosen: a pull towards a side needs a weighted link there.
      int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
      int pull = 0;
      for (const int e : inOf(v)) {
        low = std::max(low, c[at(graph.edges[at(e)].lo)] + 1);
        pull -= graph.edges[at(e)].weight;
      }
      for (const int e : outOf(v)) {
        high = std::min(high, c[at(graph.edges[at(e)].hi)] - 1);
        pull += graph.edges[at(e)].weight;
      }
      // Two links of weight 1 entering and one leaving pull by -1, so the class goes to low: two
      // links get shorter for one that gets longer. An even pull leaves it in place.
      const int target = pull < 0 ? low : pull > 0 ? high : c[v];
      if (target != c[v]) {
        // Written at once, so the classes after it in this sweep measure their range from the new
        // place.
        c[v] = target;
        moved = true;
      }
    }
    if (!moved) break;
  }
  // Rooms of a class share its coordinate. It may be negative, as the tree can move down; rooms
  // outside the part keep what they had.
  for (const int32_t r : part) coord[r] = c[at(graph.index[classes.find(r)])];
}

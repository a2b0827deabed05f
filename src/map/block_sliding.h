// Sliding the blocks of a part laid out on the grid: the rooms that one-cell links hold
// together move as one, where that draws more exits straight or fewer links long or crossing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "map/axis_order.h"
#include "zone/room_table.h"

// The figures that a slide is judged by, the first one first.
struct SlideScore {
  int straight = 0;  // exits between two rooms of the part drawn straight, up and down included
  int untidy = 0;    // straight links on a level drawn longer than one cell, and their crossings
  int excess = 0;    // the cells by which those links are drawn longer than one, all together
  bool operator<(const SlideScore& other) const;  // worse than
};

// Slides the blocks of parts of the rooms of one table; its buffers are kept from one part to
// the next.
class BlockSlider {
 public:
  explicit BlockSlider(const RoomTable& rooms) : rooms_(rooms) {}

  // Moves blocks of `part` (rooms that straight links of one cell on a level, and straight
  // stairs, join) along x and y, their coordinates in `coord`, one block at a time: each to
  // where one of its exits would stand straight and one cell long, or a long link of it
  // shorter. A move is kept only when no two rooms come to share a cell and the part's score
  // gets better: no straight exit is lost unless more are won, and then fewer links are drawn
  // long or crossing, then shorter. Stops when no move helps, or after a bounded number of
  // tries. Gives the score it ends with.
  SlideScore slide(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]);

  // The score of `part` as `coord` places it.
  SlideScore score(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]);

 private:
  struct Link {
    int axis, level, at, lo, hi;  // along x (at is y) or y (at is x), from lo to hi
  };
  void findBlocks(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]);
  bool straight(int32_t room, int d, int32_t target, const int coord[AXES][MAX_ROOMS]) const;
  // The frame: the part's box, with a margin, on which cells are marked.
  void frame(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]);
  bool inFrame(int x, int y, int level) const;
  std::size_t cellIndex(int x, int y, int level) const;
  std::size_t takenIndex(int axis, int level, int v) const;
  SlideScore framedScore(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]);
  bool occupied(int x, int y, int level) const;
  void fillOccupied(const std::vector<int32_t>& part, const int coord[AXES][MAX_ROOMS]);
  void offsetsOf(const std::vector<int32_t>& block, const int coord[AXES][MAX_ROOMS]);
  bool tryMoves(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS], std::size_t b,
                SlideScore& current, int& tries);

  const RoomTable& rooms_;
  bool inPart_[MAX_ROOMS] = {};
  int block_[MAX_ROOMS] = {};  // the block of each room of the part
  std::vector<std::vector<int32_t>> blocks_;
  int origin_[AXES] = {}, size_[AXES] = {};
  // Marked with the stamp of the placement being scored: the cells that hold a room, and the
  // columns and rows of each level that do.
  std::vector<unsigned> cellMark_, takenMark_[2];
  unsigned stamp_ = 0;
  std::vector<Link> links_;                     // straight links longer than one step
  std::vector<std::pair<int, int>> offsets_;    // moves to try for one block
  std::vector<int32_t> parent_;                 // union-find while blocks are found
  std::vector<std::pair<int64_t, int>> cells_;  // the cells taken, with their blocks
};

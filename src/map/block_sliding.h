// Sliding the blocks of a part laid out on the grid: the rooms that one-cell links hold
// together move as one, where that draws more exits straight or fewer links long or crossing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "map/axis_order.h"
#include "map/room_sets.h"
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
  // stairs, join) along x and y, their coordinates in `coord`: each to where one of its exits
  // would stand straight and one cell long, or a long link of it shorter, alone or, along one
  // axis, with the blocks that straight links across that axis tie to it. A move is kept only
  // when no two rooms come to share a cell and the part's score gets better: no straight exit
  // is lost unless more are won, and then fewer links are drawn long or crossing, then
  // shorter. Stops when no move helps, or after a bounded number of tries. Gives the score it
  // ends with.
  SlideScore slide(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]);

  // The score of `part` as `coord` places it.
  SlideScore score(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]);

 private:
  struct PartExit {
    int32_t room, target;
    int direction;
    bool drawsLink;  // a link on a level, which a two-way pair draws once
  };
  struct Link {
    int axis, level, at, lo, hi;  // along x (at is y) or y (at is x), from lo to hi
  };

  bool start(const std::vector<int32_t>& part, int coord[AXES][MAX_ROOMS]);
  bool frame();
  void countIntoFrame(int32_t room, int delta);
  bool inFrame(int x, int y, int level) const;
  std::size_t cellIndex(int x, int y, int level) const;
  std::size_t takenIndex(int axis, int level, int v) const;
  int stepsOf(const PartExit& exit) const;
  bool straight(const PartExit& exit) const;
  SlideScore judgeTouched(int straightCount);
  void commitTouched();
  void indexLines();
  void findBlocks();
  void offsetsOf(std::size_t b);
  void gatherGroup(std::size_t b, int dx, int dy, bool withTies);
  bool tryMoves(std::size_t b, SlideScore& current, int& tries);

  const RoomTable& rooms_;
  const std::vector<int32_t>* part_ = nullptr;
  int (*coord_)[MAX_ROOMS] = nullptr;
  bool inPart_[MAX_ROOMS] = {};

  std::vector<PartExit> exits_;           // the exits between two rooms of the part
  std::vector<int> incident_[MAX_ROOMS];  // the exits from and into each room
  std::vector<char> straightNow_;         // by exit, as the rooms stand
  std::vector<char> straightTried_;       // by exit, as a move being tried would leave them
  std::vector<int> inLine_;   // exits on a level in line with their target two or more cells off
  std::vector<int> touched_;  // exits that a move being tried may change
  std::vector<unsigned> touchedMark_;  // by exit
  unsigned touchStamp_ = 0;
  int straightNowCount_ = 0;

  // The frame: the part's box with a margin, and in it the room in each cell (its number plus
  // one, or 0) and how many rooms stand in each column and row of each level.
  int origin_[AXES] = {}, size_[AXES] = {};
  bool framed_ = false;  // the frame holds the part as it stands
  std::vector<int32_t> cellRoom_;
  std::vector<int> takenCount_[2];
  // The exits of inLine_ by the row (under y) or column (under x) of each level they run along.
  std::vector<std::vector<int>> lineExits_[2];

  int block_[MAX_ROOMS] = {};  // the block of each room of the part
  std::vector<std::vector<int32_t>> blocks_;
  std::vector<std::vector<std::pair<int, int>>> ties_;  // other block and axis, by block
  RoomSets joined_;                                     // the blocks' rooms, while found
  std::vector<std::pair<int, int>> offsets_;            // moves to try for one block
  std::vector<char> inGroup_;                           // by block
  std::vector<int> groupBlocks_;
  std::vector<int32_t> group_;  // the rooms that move
  std::vector<Link> links_;     // straight links drawn longer than one cell
};

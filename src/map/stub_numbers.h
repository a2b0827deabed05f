// Where the numbers of the stubs stand: each at its stub's outer end, on the side where it is
// clear of every room's number and of the other stubs' numbers, so that no two numbers read as
// one ("1" beside room 2 read as room 12).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "map/map_model.h"
#include "map/svg_markup.h"
#include "zone/directions.h"

// The least distance between a stub's number and a room's number or another stub's, in pixels.
constexpr int NUMBER_CLEARANCE = 14;
// Two numbers whose baselines are closer than this read as one line.
constexpr int SAME_BASELINE = 6;
// On one line, numbers closer than this read as one.
constexpr int BESIDE = 30;
// A number's box from its baseline: its digits' height above, a little below.
constexpr int NUMBER_ASCENT = 8, NUMBER_DESCENT = 2;

// A text's box in pixels.
struct TextBox {
  int left, top, right, bottom;
};
// The box of a number of `width` whose baseline starts at `at`.
TextBox numberBox(Point at, int width);
// The distance between two boxes: 0 when they touch or overlap.
double distanceBetween(const TextBox& a, const TextBox& b);
// Whether two numbers read as one: closer than NUMBER_CLEARANCE, or on one baseline and close.
bool tooClose(const TextBox& a, const TextBox& b);

// The width of a number's text in pixels at the stubs' size, bold: the digits, the minus sign,
// a blank and the level's triangle.
int numberWidth(std::string_view text);

// The text of the number of an exit drawn as a stub or an out-of-line up or down mark: the room
// it leads to, and for a room on another level that level after a triangle pointing to it:
// "12", "12 ▲2", "7 ▼-1".
std::string stubNumberText(const MapModel& map, int32_t room, const DirectionInfo& d);

// The line of a stub from its room's box at `box` (its top left corner).
struct StubLine {
  Point from, end;
};
StubLine stubLineAt(const MapExit& exit, const DirectionInfo& d, Point box);

// Where the room's own number stands in its box at `box`, its baseline's start.
Point roomNumberAt(Point box);
// Where the number of an up or down mark stands in its box at `box`, its baseline's end.
Point stairNumberEnd(Point box, const DirectionInfo& d);

// Places numbers one after another, each clear of those placed before.
class NumberPlacer {
 public:
  // What the numbers must keep clear of: the boxes of the rooms, and numbers already placed
  // (the rooms' own, the marks' of up and down).
  void addRoomBox(const TextBox& box) { boxes_.push_back(box); }
  void addNumber(const TextBox& box) { numbers_.push_back(box); }
  // The baseline start of the number of `width` of a stub along `line`, which runs in screen
  // direction `step` from a box whose middle is at `middleY`: at its outer end, on the first
  // side that keeps the number clear of the other numbers and of the rooms' boxes, or where it
  // meets the fewest of them.
  Point place(const StubLine& line, Point step, int width, int middleY);

 private:
  int conflicts(const TextBox& box) const;
  std::vector<TextBox> boxes_, numbers_;
};

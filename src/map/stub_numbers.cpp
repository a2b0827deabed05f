// Where the numbers of the stubs stand, and what they say.
#include "map/stub_numbers.h"

#include <algorithm>
#include <cmath>

#include "map/sheet_sizes.h"

namespace {

constexpr int DIGIT_W = 7;     // bold DejaVu Sans, the widest font the style names: 0.7 of 10 px
constexpr int BLANK_W = 4;     // a blank
constexpr int TRIANGLE_W = 8;  // ▲ and ▼ in DejaVu Sans Bold
constexpr const char* UP_TO = " \xE2\x96\xB2";    // " ▲"
constexpr const char* DOWN_TO = " \xE2\x96\xBC";  // " ▼"
constexpr int OFF_END = 3;                        // from a stub's end to its number beyond it
// From a stub's line to the baseline of a number above it, on it (its middle on the line) and
// below it; and from a north or south stub's line to a number beside it.
constexpr int ABOVE_LINE = 4, ON_LINE = 4, BELOW_LINE = 12, BESIDE_LINE = 4;

bool overlaps(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TextBox numberBox(Point at, int width) {
  return {at.x, at.y - NUMBER_ASCENT, at.x + width, at.y + NUMBER_DESCENT};
}

double distanceBetween(const TextBox& a, const TextBox& b) {
  const int dx = std::max({0, a.left - b.right, b.left - a.right});
  const int dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
  return std::hypot(dx, dy);
}

bool tooClose(const TextBox& a, const TextBox& b) {
  if (distanceBetween(a, b) < NUMBER_CLEARANCE) return true;
  const int dx = std::max({0, a.left - b.right, b.left - a.right});
  return std::abs(a.bottom - b.bottom) < SAME_BASELINE && dx < BESIDE;
}

int numberWidth(std::string_view text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ' ') {
      width += BLANK_W;
    } else if (byte >= 0xE0) {
      width += TRIANGLE_W;
      i += 2;
    } else {
      width += DIGIT_W;
    }
  }
  return width;
}

std::string stubNumberText(const MapModel& map, int32_t room, const DirectionInfo& d) {
  const MapExit& exit = map.exit(room, d);
  std::string text = std::to_string(exit.target);
  if (exit.isBroken() || exit.kind == ExitKind::None) return text;
  const int level = map.layout->cell[room].level;
  const int there = map.layout->cell[exit.target].level;
  // An up or down mark says the next level itself; any other level is written out.
  if (there == level || (isVertical(d) && there == level + d.dlevel)) return text;
  return text + (there > level ? UP_TO : DOWN_TO) + std::to_string(there);
}

StubLine stubLineAt(const MapExit& exit, const DirectionInfo& d, Point b) {
  // A stub of an exit out of line or broken stands off the middle of the side, where a straight
  // link from another room would arrive with its arrowhead: north and east stubs towards the
  // top left, south and west ones towards the bottom right, so that two stubs facing each other
  // across a gap keep apart. A cut link's stub stands where the link was.
  const bool beside = exit.kind != ExitKind::Continued;
  const Point middle{b.x + BOX_W / 2 + d.dx * BOX_W / 2, b.y + BOX_H / 2 - d.dy * BOX_H / 2};
  const Point from = !beside    ? middle
                     : d.dx > 0 ? Point{b.x + BOX_W, b.y + 14}
                     : d.dx < 0 ? Point{b.x, b.y + BOX_H - 14}
                     : d.dy > 0 ? Point{b.x + 34, b.y}
                                : Point{b.x + BOX_W - 34, b.y + BOX_H};
  const Point step = screenStep(d);
  const int length = d.dx != 0 ? STUB : STUB - 4;
  return {from, {from.x + step.x * length, from.y + step.y * length}};
}

Point roomNumberAt(Point box) { return {box.x + 6, box.y + BOX_H - 4}; }

Point stairNumberEnd(Point box, const DirectionInfo& d) {
  return {box.x + BOX_W - 17, d.dlevel > 0 ? box.y + 12 : box.y + BOX_H - 4};
}

int NumberPlacer::conflicts(const TextBox& box) const {
  int count = 0;
  for (const TextBox& number : numbers_) count += tooClose(box, number) ? 4 : 0;
  const TextBox inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  for (const TextBox& room : boxes_) count += overlaps(inner, room) ? 1 : 0;
  return count;
}

Point NumberPlacer::place(const StubLine& line, Point step, int width, int middleY) {
  const Point e = line.end;
  // The baseline starts of the places tried, the first clear one taken.
  std::vector<Point> tries;
  const int centred = e.x - width / 2;
  if (step.x != 0) {
    // Beyond the end, then above or below it on the side away from the box's middle, where
    // the stub stands.
    const int beyond = step.x > 0 ? e.x + OFF_END : e.x - OFF_END - width;
    const bool high = line.from.y < middleY;
    const int above = e.y - ABOVE_LINE, below = e.y + BELOW_LINE;
    const int first = high ? above : below, second = high ? below : above;
    tries = {{beyond, e.y + ON_LINE},
             {beyond, first},
             {centred, first},
             {centred, second},
             {beyond, second},
             {e.x - (step.x > 0 ? width : 0), first},
             {e.x - (step.x > 0 ? width : 0), second}};
  } else {
    // Beside the end, right or left, then beyond it.
    const int beyond = step.y < 0 ? e.y - ABOVE_LINE : e.y + BELOW_LINE;
    const int at = step.y < 0 ? e.y + ON_LINE : e.y + ON_LINE - 2;
    const int right = e.x + BESIDE_LINE, left = e.x - BESIDE_LINE - width;
    tries = {{right, at}, {left, at}, {centred, beyond}, {right, beyond}, {left, beyond}};
  }
  Point best = tries.front();
  int fewest = -1;
  for (const Point& at : tries) {
    const int count = conflicts(numberBox(at, width));
    if (fewest < 0 || count < fewest) {
      best = at;
      fewest = count;
    }
    if (count == 0) break;
  }
  numbers_.push_back(numberBox(best, width));
  return best;
}

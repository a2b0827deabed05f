// Room names fitted to a box.
#include "zonecheck/map_label.h"

#include <algorithm>

namespace {

// The widths of the printable ASCII characters in Helvetica, in thousandths of the font size.
constexpr short ASCII_WIDTH[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' to /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ to O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P to _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` to o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p to ~

// The width of one character in thousandths of the font size; wider fonts than Helvetica
// are allowed for by the margin in textWidth.
int charWidth(std::string_view utf8Char) {
  const auto first = static_cast<unsigned char>(utf8Char[0]);
  if (first >= 0x20 && first < 0x7F) return ASCII_WIDTH[first - 0x20];
  return first >= 0xE3 && first <= 0xED ? 1000 : 600;  // CJK is full width
}

std::size_t charLength(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  return std::min(length, text.size() - i);
}

}  // namespace

int textWidth(std::string_view text, int size) {
  long total = 0;
  for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
    total += charWidth(text.substr(i, charLength(text, i)));
  return static_cast<int>(total * size * 112 / 100000);
}

const std::string ELLIPSIS = "\xE2\x80\xA6";

std::string cutToFit(std::string_view text, int width, int size) {
  if (textWidth(text, size) <= width) return std::string(text);
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size(); i += charLength(text, i)) {
    if (textWidth(std::string(text.substr(0, i + charLength(text, i))) + ELLIPSIS, size) > width)
      break;
    end = i + charLength(text, i);
  }
  std::string_view kept = text.substr(0, end);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  return std::string(kept) + ELLIPSIS;
}

std::vector<std::string> nameLines(const std::string& name, int width, int size) {
  if (textWidth(name, size) <= width) return {name};
  std::size_t split = std::string::npos;
  for (std::size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1)) {
    if (textWidth(std::string_view(name).substr(0, i), size) > width) break;
    split = i;
  }
  if (split == std::string::npos) return {cutToFit(name, width, size)};
  return {name.substr(0, split), cutToFit(name.substr(split + 1), width, size)};
}

// Room names and other zone texts fitted to a box or a tooltip.
#include "map/map_label.h"

#include <algorithm>
#include <cstdint>

#include "platform/utf8.h"
#include "zone/display_text.h"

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
  return std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
}

// Widths in thousandths of the font size, as 64-bit sums: a name can be megabytes long.
int64_t rawWidth(std::string_view text) {
  int64_t total = 0;
  for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
    total += charWidth(text.substr(i, charLength(text, i)));
  return total;
}

// Pixels from thousandths of the font size at `size`, with room for wider fonts.
int64_t pixels(int64_t raw, int size) { return raw * size * 112 / 100000; }

}  // namespace

int textWidth(std::string_view text, int size) {
  return static_cast<int>(std::min<int64_t>(pixels(rawWidth(text), size), INT32_MAX));
}

const std::string ELLIPSIS = "\xE2\x80\xA6";

std::string cutToFit(std::string_view text, int width, int size) {
  // Only the start of the text is measured, up to where it no longer fits.
  const int64_t ellipsis = rawWidth(ELLIPSIS);
  int64_t used = 0;
  std::size_t end = 0;  // the end of the longest start that fits with an ellipsis
  for (std::size_t i = 0; i < text.size(); i += charLength(text, i)) {
    used += charWidth(text.substr(i, charLength(text, i)));
    if (pixels(used + ellipsis, size) <= width) end = i + charLength(text, i);
    if (pixels(used, size) > width) {
      std::string_view kept = text.substr(0, end);
      while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
      return std::string(kept) + ELLIPSIS;
    }
  }
  return std::string(text);
}

std::string shortText(std::string_view bytes, int width) {
  constexpr std::size_t ENOUGH = 4096;  // bytes; far more than `width` shows
  return cutToFit(displayText(bytes.substr(0, ENOUGH)), width, 12);
}

std::string withoutColourCodes(std::string_view text) {
  const auto isAlnum = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\x1B') {
      // ESC [ parameters final, or ESC and one character.
      std::size_t end = i + 1;
      if (next == '[') {
        ++end;
        while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7E)) ++end;
      }
      i = std::min(end, text.size() - 1);
      continue;
    }
    const bool doubled = (c == '&' || c == '{' || c == '@') && next == c;
    if (doubled) {
      out += c;
      ++i;
      continue;
    }
    const bool ampersand =
        c == '&' && isAlnum(next) && !(isUpper(next) && !out.empty() && isUpper(out.back()));
    const bool brace = c == '{' && next != '\0';
    const bool at = c == '@' && isAlnum(next);
    const bool tab = (c == '\t' && next != '\0') ||
                     (c == '\\' && next == 't' && i + 2 < text.size() && isAlnum(text[i + 2]));
    if (ampersand || brace || at || tab) {
      i += c == '\\' ? 2 : 1;
      continue;
    }
    out += c;
  }
  return out;
}

std::vector<std::string> nameLines(std::string_view name, int width, int size, int maxLines) {
  std::vector<std::string> lines;
  while (!name.empty() && static_cast<int>(lines.size()) < maxLines) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (name.empty()) break;
    if (static_cast<int>(lines.size()) == maxLines - 1) {
      lines.push_back(cutToFit(name, width, size));
      break;
    }
    // The line ends at the last blank before the width runs out; a word longer than the whole
    // width is broken where it runs out.
    int64_t used = 0;
    std::size_t blank = std::string_view::npos, fits = 0, i = 0;
    for (; i < name.size(); i += charLength(name, i)) {
      if (name[i] == ' ') blank = i;
      used += charWidth(name.substr(i, charLength(name, i)));
      if (pixels(used, size) > width) break;
      fits = i + charLength(name, i);
    }
    if (i >= name.size()) {
      lines.emplace_back(name);
      break;
    }
    const std::size_t end = blank != std::string_view::npos && blank > 0 ? blank
                            : fits > 0                                   ? fits
                                                                         : charLength(name, 0);
    std::string_view line = name.substr(0, end);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    name.remove_prefix(end);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

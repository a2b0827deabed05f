// Pieces of text that zonecheck's findings share.
#include "zonecheck/finding_text.h"

#include "zone/display_text.h"

std::string shown(std::string_view text) { return displayText(text, Controls::Escape); }
std::string quoted(std::string_view text) { return "'" + shown(text) + "'"; }

std::string counted(int64_t count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string shortRanges(const std::vector<int64_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t end = i + 1;  // past the run that starts at i
    while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (end - i >= 3) {
      text += "–" + std::to_string(numbers[end - 1]);
    } else if (end - i == 2) {
      text += ", " + std::to_string(numbers[i + 1]);
    }
    i = end;
  }
  return text;
}

std::string_view withoutTrailingCr(std::string_view text) {
  while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

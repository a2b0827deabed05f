// Pieces of text that zonecheck's findings share.
#include "zonecheck/finding_text.h"

#include "zone/display_text.h"

std::string shown(std::string_view text) { return displayText(text, Controls::Escape); }
std::string singleQuoted(std::string_view text) { return "'" + shown(text) + "'"; }

std::string agreeing(int64_t count, std::string_view one, std::string_view many) {
  return std::string(count == 1 ? one : many);
}

std::string counted(int64_t count, std::string_view what, std::string_view one) {
  std::string text = count == 1 ? std::string(one) : std::to_string(count);
  // An empty `one` leaves `text` empty at a count of 1, and then no blank may stand before the
  // word.
  if (!text.empty()) text += ' ';
  return text + std::string(what) + agreeing(count, "", "s");
}

std::string roomName(int64_t room) { return "room " + std::to_string(room); }

std::string roomsNamed(const std::vector<int64_t>& numbers) {
  // An empty list counts as 0 and gives "rooms " with nothing after it.
  return agreeing(static_cast<int64_t>(numbers.size()), "room ", "rooms ") + shortRanges(numbers);
}

std::string shortRanges(const std::vector<int64_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    // A number that repeats the one before it starts a run of its own: {4, 4, 5} gives "4, 4, 5".
    std::size_t end = i + 1;  // past the run that starts at i
    while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (end - i >= 3) {
      text += "–" + std::to_string(numbers[end - 1]);
    } else if (end - i == 2) {
      text += ", " + std::to_string(numbers[i + 1]);
    }
    // `end` is at least i + 1, so the loop moves on even after a single number.
    i = end;
  }
  return text;
}

// The result points into the caller's bytes and must not outlive them.
std::string_view withoutTrailingCr(std::string_view text) {
  while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

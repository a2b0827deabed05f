// Saturating atoi.
#include "zone/text_to_int.h"

#include <algorithm>
#include <limits>

namespace {

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t textToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Accumulate the magnitude, stopping growth once it passes every 32-bit value.
  constexpr int64_t LIMIT = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && isDecimalDigit(text[i]); ++i) {
    if (magnitude < LIMIT) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (negative) return static_cast<int32_t>(-std::min(magnitude, LIMIT));
  return static_cast<int32_t>(std::min(magnitude, LIMIT - 1));
}

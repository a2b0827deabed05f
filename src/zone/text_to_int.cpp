// Saturating atoi.
#include "zone/text_to_int.h"

#include <algorithm>
#include <limits>

namespace {

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

IntReading readInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) ++i;
  bool negative = false;
  // Takes one sign at most: in "+-3" the minus then stops the digit loop, and the value is 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Accumulate the magnitude, stopping growth once it passes every 32-bit value.
  constexpr int64_t LIMIT = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  const std::size_t firstDigit = i;
  int64_t magnitude = 0;
  for (; i < text.size() && isDecimalDigit(text[i]); ++i) {
    // Growth stops above 2147483648, so the largest product is 21474836489, well inside int64_t.
    // Later digits are still passed over, so they don't count as trailing text.
    if (magnitude <= LIMIT) magnitude = magnitude * 10 + (text[i] - '0');
  }

  IntReading reading;
  reading.hasDigits = i > firstDigit;
  reading.trailingText = reading.hasDigits && i < text.size();
  // The negative side reaches one further: 2147483648 saturates, -2147483648 does not.
  const int64_t largest = negative ? LIMIT : LIMIT - 1;
  reading.saturated = magnitude > largest;
  const int64_t clamped = std::min(magnitude, largest);
  reading.value = static_cast<int32_t>(negative ? -clamped : clamped);
  return reading;
}

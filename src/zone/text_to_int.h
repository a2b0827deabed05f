// Reading an integer from text the way the standard atoi does, without its undefined overflow.
#pragma once

#include <cstdint>
#include <string_view>

// An integer read from text, and what the reading passed over.
struct IntReading {
  int32_t value = 0;
  bool hasDigits = false;     // false: no number at all, the value is 0
  bool saturated = false;     // the number lies outside the 32-bit range
  bool trailingText = false;  // something follows the number's digits
};

// Skips leading white space (blank, TAB, LF, VT, FF, CR), takes one optional sign, then
// decimal digits up to the first other byte. A number beyond the 32-bit range saturates at
// -2147483648 or 2147483647.
IntReading readInt(std::string_view text);

inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// readInt(text).value: atoi's result, 0 when there is no number.
inline int32_t textToInt(std::string_view text) {
  // The usual value of a zone file, up to nine plain digits and nothing else, cannot overflow.
  if (!text.empty() && text.size() <= 9) {
    int32_t value = 0;
    for (const char c : text) {
      if (!isDecimalDigit(c)) return readInt(text).value;
      value = value * 10 + (c - '0');
    }
    return value;
  }
  return readInt(text).value;
}

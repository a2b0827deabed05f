// Reading an integer from text the way the standard atoi does, without its undefined overflow.
#pragma once

#include <cstdint>
#include <string_view>

// Skips leading white space (blank, TAB, LF, VT, FF, CR), takes one optional sign, then
// decimal digits up to the first other byte; 0 when there are none. A number beyond the
// 32-bit range saturates at -2147483648 or 2147483647.
int32_t textToInt(std::string_view text);

inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

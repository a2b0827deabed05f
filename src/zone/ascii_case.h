// ASCII letters in lower case, the rest of the bytes as they are: for names that compare without
// regard to case (keys a builder mistyped, header names, editors' names), never for zone text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline char asciiLowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = asciiLowered(c);
  return lower;
}

// Whether `a` and `b` are the same but for the case of ASCII letters; allocates nothing.
inline bool asciiEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLowered(a[i]) != asciiLowered(b[i])) return false;
  return true;
}

// UTF-8 sequences: where one starts, how long it is, and whether it is well formed. Zone files
// are bytes, and each reader (the console, the map's labels, the editors' positions) meets
// sequences cut short or malformed; they all take them the same way.
#pragma once

#include <cstddef>
#include <string_view>

// A byte that continues a sequence (10xxxxxx).
constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the well-formed sequence that starts with `lead`: 1 for ASCII and for a byte
// that starts none (a continuation byte, C0 and C1, which would be overlong, and F5 to FF,
// past U+10FFFF).
constexpr std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// The length of the well-formed sequence of two bytes or more at the start of `text`, or 0
// when there is none there: no overlong form, no surrogate, nothing past U+10FFFF.
constexpr std::size_t wellFormedUtf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = utf8SequenceLength(lead);
  if (length == 1 || text.size() < length) return 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead == 0xE0) low = 0xA0;           // no overlong forms
  if (lead == 0xED) high = 0x9F;          // no surrogates
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!isUtf8Continuation(byte(i))) return 0;
  return length;
}

// The client's JSON text before it is parsed.
#include "lsp/json_text.h"

#include <cstddef>

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of the escape "\uXXXX" at `at`, or -1 when there is none there.
long escapedUnit(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  long unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool isHighSurrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool replaceLoneSurrogates(std::string_view body, std::string& replaced) {
  bool any = false;
  bool inString = false;
  for (std::size_t at = 0; at < body.size();) {
    const char c = body[at];
    if (!inString || (c != '\\' && c != '"')) {
      inString = inString || c == '"';
      ++at;
      continue;
    }
    if (c == '"') {
      inString = false;
      ++at;
      continue;
    }
    const long unit = escapedUnit(body, at);
    if (unit < 0) {
      at += 2;  // another escape, or a broken one the parser will refuse: its next byte is not
                // a quote that ends the string
      continue;
    }
    if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(body, at + 6))) {
      at += 12;
      continue;
    }
    if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      if (!any) replaced.assign(body.data(), body.size());
      any = true;
      replaced.replace(at, 6, "\\uFFFD");
    }
    at += 6;
  }
  return any;
}

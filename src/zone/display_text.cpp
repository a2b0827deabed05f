// Zone texts as UTF-8.
#include "zone/display_text.h"

#include <cstddef>
#include <ostream>

#include "platform/utf8.h"

namespace {

void appendControl(std::string& out, unsigned char byte, Controls controls) {
  if (controls == Controls::Drop) return;
  static constexpr char HEX[] = "0123456789ABCDEF";
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    default:
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
  }
}

// The code point of the bidirectional control (U+202A to U+202E, U+2066 to U+2069) whose
// UTF-8 is the 3 bytes at the start of `text`, or 0: shown raw, they reorder what a reader sees
// of the text around them.
unsigned bidiControl(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) != 0xE2) return 0;
  if (byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE) return 0x2000u + byte(2) - 0x80u;
  if (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9) return 0x2040u + byte(2) - 0x80u;
  return 0;
}

void appendBidiControl(std::string& out, unsigned codePoint, Controls controls) {
  if (controls == Controls::Drop) return;
  static constexpr char HEX[] = "0123456789ABCDEF";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(codePoint >> shift) & 0xF];
}

// Where `bytes` may be cut at or before `at` without cutting a UTF-8 sequence in two: before
// the last byte that can begin one, at most 3 bytes back.
std::size_t pieceEnd(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return bytes.size();
  for (std::size_t back = 0; back < 4 && back < at; ++back)
    if (!isUtf8Continuation(static_cast<unsigned char>(bytes[at - back]))) return at - back;
  return at;
}

}  // namespace

void writeDisplayText(std::ostream& out, std::string_view bytes, Controls controls) {
  constexpr std::size_t PIECE = 64 * 1024;
  if (bytes.size() <= PIECE) {
    out << displayText(bytes, controls);
    return;
  }
  while (!bytes.empty()) {
    const std::size_t end = pieceEnd(bytes, PIECE);
    out << displayText(bytes.substr(0, end), controls);
    bytes.remove_prefix(end);
  }
}

std::string displayText(std::string_view bytes, Controls controls) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte == 0x7F) {
      appendControl(out, byte, controls);
      ++i;
    } else if (byte < 0x80) {
      out += bytes[i++];
    } else if (const std::size_t length = wellFormedUtf8Length(bytes.substr(i))) {
      // U+0080 to U+009F are controls too, written as C2 80 to C2 9F.
      if (byte == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
        appendControl(out, static_cast<unsigned char>(bytes[i + 1]), controls);
      } else if (const unsigned bidi = length == 3 ? bidiControl(bytes.substr(i)) : 0) {
        appendBidiControl(out, bidi, controls);
      } else {
        out.append(bytes, i, length);
      }
      i += length;
    } else if (byte < 0xA0) {
      appendControl(out, byte, controls);
      ++i;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
      ++i;
    }
  }
  return out;
}

std::string escapedBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      appendControl(out, byte, Controls::Escape);  // \xHH for any byte but \t, \r and \n
    }
  }
  return out;
}

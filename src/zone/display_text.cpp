// Zone texts as UTF-8.
#include "zone/display_text.h"

#include <cstddef>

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
      // The high half comes first: 0x85 gives \x85.
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
  }
}

}  // namespace

std::string displayText(std::string_view bytes, Controls controls) {
  std::string out;
  out.reserve(bytes.size());
  // Each branch moves `i` on itself, by one byte or by a whole sequence.
  for (std::size_t i = 0; i < bytes.size();) {
    // Unsigned, as a signed char would make bytes above 127 negative and pass them off as controls
    // below 0x20.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte == 0x7F) {
      appendControl(out, byte, controls);
      ++i;
    } else if (byte < 0x80) {
      out += bytes[i++];
    } else if (const std::size_t length = wellFormedUtf8Length(bytes.substr(i))) {
      // U+0080 to U+009F are controls too, written as C2 80 to C2 9F.
      if (byte == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
        // The second byte equals the code point, so C2 85 is written \x85, just as a lone 85 is.
        appendControl(out, static_cast<unsigned char>(bytes[i + 1]), controls);
      } else {
        out.append(bytes, i, length);
      }
      // Passes both bytes of a C2 control too; its second byte would otherwise be read again as a
      // lone control.
      i += length;
    } else if (byte < 0xA0) {
      appendControl(out, byte, controls);
      ++i;
    } else {
      // A Latin-1 byte is its own code point, here U+00A0 to U+00FF, which takes two bytes in
      // UTF-8: FA becomes C3 BA.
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

// The key-press pause that every system shares: its prompt, its order, and where the bytes
// of one key press end.
#include "platform/key_press.h"

#include "platform/console.h"
#include "platform/output.h"
#include "platform/utf8.h"

namespace {

constexpr int ESC = 0x1b;

// The bytes seen so far, read one at a time; past the end is -1.
class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}
  int peek() const { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : -1; }
  void take() { ++at_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  KeyPressBytes key(bool cutShort) const { return {at_, cutShort}; }

  // Takes one UTF-8 character; a byte that does not continue it is left alone.
  KeyPressBytes character() {
    const int lead = peek();
    if (lead < 0) return key(true);
    take();
    // The lead byte's continuation bytes; no more for any other byte.
    for (std::size_t left = utf8SequenceLength(static_cast<unsigned char>(lead)) - 1; left > 0;
         --left) {
      if (atEnd()) return key(true);
      if (!isUtf8Continuation(static_cast<unsigned char>(peek()))) break;
      take();
    }
    return key(false);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

KeyPressBytes firstKeyPress(std::string_view bytes) {
  ByteCursor reading(bytes);
  if (reading.peek() != ESC) return reading.character();
  reading.take();
  if (reading.atEnd()) return reading.key(true);
  const int kind = reading.peek();
  if (kind == '[') {
    reading.take();
    // The Linux console's function keys: ESC [ [ and one letter.
    if (reading.peek() == '[') {
      reading.take();
      if (reading.atEnd()) return reading.key(true);
      if (reading.peek() >= 0x40 && reading.peek() <= 0x7e) reading.take();
      return reading.key(false);
    }
    // Parameter and intermediate bytes, then the final byte.
    while (reading.peek() >= 0x20 && reading.peek() <= 0x3f) reading.take();
    if (reading.atEnd()) return reading.key(true);
    if (reading.peek() >= 0x40 && reading.peek() <= 0x7e) reading.take();
    return reading.key(false);
  }
  if (kind == 'O') {
    reading.take();
    if (reading.atEnd()) return reading.key(true);
    if (reading.peek() >= 0x20 && reading.peek() <= 0x7e) reading.take();
    return reading.key(false);
  }
  // Alt and a key: ESC and one character.
  return reading.character();
}

void waitForKeyPress() {
  KeyWait wait(consoleInput());
  standardOutput() << "Press any key to continue . . .";
  standardOutput().flush();
  // A prompt that could not be shown (standard output is a pipe that was closed) is not
  // waited on.
  if (standardOutput().error() == 0) wait.readKey();
  standardOutput() << "\n";
}

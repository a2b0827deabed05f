// The key-press pause: its prompt, and one key press read from the console.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text_reader.h"

// Prints the pause prompt and, when the console is a terminal, waits for one key press
// without echo and consumes it from the console's input: all the bytes of that one key and
// none of what follows. It does not wait, and consumes nothing, when typed input is already
// waiting: bytes the console has read but not used, or anything typed on the terminal before
// the prompt shows, nor when the prompt cannot be written (a pipe that was closed). The
// terminal's settings are restored afterwards, also when a signal ends the program or stops it
// during the wait (when it is continued, the wait goes on) and when exit() is called; only
// signals at their default action are handled. On any other console it does not wait.
void waitForKeyPress();

// On Windows, when the program has a console window of its own, which closes the moment it
// ends (it was started from Explorer, or a file was dropped onto it): asks for one key first,
// so that what the program printed can be read. Does nothing elsewhere, with a console that a
// shell shares, or when input or output is redirected.
void holdOwnConsoleWindow();

// Where the first key press in `bytes` ends.
struct KeyPressBytes {
  std::size_t length;  // its bytes: at least one, unless `bytes` is empty
  bool cutShort;       // `bytes` end where the key could still go on
};

// The first key press in `bytes`, the bytes a terminal has sent so far: one byte, one UTF-8
// character, or one escape sequence (ESC [ ... final byte, ESC O and one byte, or ESC and
// one character). A lone ESC is the Esc key.
KeyPressBytes firstKeyPress(std::string_view bytes);

// Each system's half of the pause, used by waitForKeyPress(). It is set up before the prompt
// shows, so that a key pressed once the prompt shows is the key press, and anything typed
// earlier is input typed ahead.
class KeyWait {
 public:
  // Puts the console `input` reads in single-key mode when the pause should wait on it.
  explicit KeyWait(TextReader& input);
  // Puts the console's settings back.
  ~KeyWait();
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;

  // Waits for one key press and consumes it; does nothing when the pause does not wait.
  void readKey();

 private:
  TextReader& input_;
  bool waiting_ = false;
};

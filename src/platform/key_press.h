// The key-press pause: its prompt, and one key press read from the console.
#pragma once

#include "platform/text_reader.h"

// Prints the pause prompt and, when the console is a terminal, waits for one key press
// without echo, consuming that one byte from the console's input. The terminal's settings
// are restored afterwards, also when an interrupt or termination signal ends the wait.
// On any other console it does not wait and consumes nothing.
void waitForKeyPress();

// Each system's half of the pause, used by waitForKeyPress(). It is set up before the prompt
// shows, so a key pressed once the prompt shows is the key press.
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

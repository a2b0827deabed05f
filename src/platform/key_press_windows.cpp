// The key-press pause on Windows: the console's own key reading.
#include <conio.h>

#include "platform/key_press.h"

// The console's own key reading waits for one key without echo, and needs no settings.
KeyWait::KeyWait(TextReader& input) : input_(input), waiting_(input.isTerminal()) {}

KeyWait::~KeyWait() = default;

void KeyWait::readKey() {
  if (waiting_) ::_getch();
}

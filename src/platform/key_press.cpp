// The key-press pause that every system shares: its prompt and its order.
#include "platform/key_press.h"

#include <iostream>

#include "platform/console.h"

void waitForKeyPress() {
  KeyWait wait(consoleInput());
  std::cout << "Press any key to continue . . ." << std::flush;
  wait.readKey();
  std::cout << "\n";
}

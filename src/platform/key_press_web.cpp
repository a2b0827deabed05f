// The key-press pause in a web page: the page waits for a key of its own.
#include "platform/key_press.h"
#include "platform/web_page.h"

// As on a terminal: a line typed ahead, or input already ended, is not waited out.
KeyWait::KeyWait(TextReader& input) : input_(input) {
  waiting_ =
      input_.unread().empty() && input_.isTerminal() && quorbuilder_page_input_waiting() == 0;
}

KeyWait::~KeyWait() = default;

void KeyWait::readKey() {
  if (waiting_) quorbuilder_page_wait_for_key();
}

void holdOwnConsoleWindow() {}  // the page stays when the program ends

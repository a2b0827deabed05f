// The key-press pause on POSIX systems: single-key mode, the bytes waiting on the terminal.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/key_press.h"
#include "platform/terminal_posix.h"

namespace {

// No line editing, no echo, one byte is enough.
void singleKeyMode(termios& settings) {
  settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

// The bytes typed on the terminal and not read yet. In line mode only whole lines count.
int bytesWaiting() {
  int count = 0;
  if (::ioctl(STDIN_FILENO, FIONREAD, &count) != 0) return 0;
  return count;
}

// True when the terminal has bytes ready to read at once, without waiting.
bool readyNow() {
  pollfd ready = {STDIN_FILENO, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0;
}

}  // namespace

KeyWait::KeyWait(TextReader& input) : input_(input) {
  // Input already read, or a whole line typed ahead, is the next command's: no wait.
  if (!input.unread().empty() || !input.isTerminal() || bytesWaiting() > 0) return;
  if (!enterTerminalMode(singleKeyMode, /*watchSize=*/false)) return;
  // Out of line mode, a line begun but not ended shows too: it was typed ahead as well.
  if (bytesWaiting() > 0) {
    leaveTerminalMode();
    return;
  }
  waiting_ = true;
}

KeyWait::~KeyWait() {
  if (waiting_) leaveTerminalMode();
}

void KeyWait::readKey() {
  if (!waiting_) return;
  if (input_.unread().empty() && !input_.readMore()) return;
  KeyPressBytes key = firstKeyPress(input_.unread());
  // A key cut short by the end of one read takes the rest of its bytes if they are there.
  while (key.cutShort && readyNow() && input_.readMore()) key = firstKeyPress(input_.unread());
  input_.skip(key.length);
}

void holdOwnConsoleWindow() {}  // a terminal stays when a program ends

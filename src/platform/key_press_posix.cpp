// The key-press pause on POSIX systems: termios and signals.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <iterator>

#include "platform/key_press.h"

namespace {

// The settings to put back when a signal ends the pause; written before the handlers go in.
termios savedTerminal;

void restoreTerminalAndDie(int signal) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered with its default action once this handler returns
}

constexpr int PAUSE_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(PAUSE_SIGNALS)];

}  // namespace

KeyWait::KeyWait(TextReader& input) : input_(input) {
  if (!input.isTerminal() || ::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;

  struct sigaction restore = {};
  restore.sa_handler = restoreTerminalAndDie;
  sigemptyset(&restore.sa_mask);
  for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i)
    ::sigaction(PAUSE_SIGNALS[i], &restore, &previousActions[i]);

  termios raw = savedTerminal;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  waiting_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  if (!waiting_) {
    for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i)
      ::sigaction(PAUSE_SIGNALS[i], &previousActions[i], nullptr);
  }
}

KeyWait::~KeyWait() {
  if (!waiting_) return;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i)
    ::sigaction(PAUSE_SIGNALS[i], &previousActions[i], nullptr);
}

void KeyWait::readKey() {
  if (waiting_) input_.getRaw();
}

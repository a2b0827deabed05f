// The key-press pause on POSIX systems: termios, the bytes waiting on the terminal, signals.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "platform/key_press.h"

namespace {

// Both settings are written before any handler goes in, and read by the handlers.
termios savedTerminal;  // the terminal as the pause found it
termios singleKeyMode;  // no line editing, no echo, one byte is enough

void setTerminal(const termios& settings) {
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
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

void restoreTerminalAndDie(int signal) {
  setTerminal(savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered with its default action once this handler returns
}

struct sigaction stopAction;  // the pause's own action for SIGTSTP, to put back once continued

void restoreTerminalAndStop(int) {
  const int savedErrno = errno;
  setTerminal(savedTerminal);
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the program stops here until it is continued
  ::sigaction(SIGTSTP, &stopAction, nullptr);
  setTerminal(singleKeyMode);
  errno = savedErrno;
}

// Continued after any stop, also one the pause did not see coming (SIGSTOP).
void backToSingleKeyMode(int) {
  const int savedErrno = errno;
  setTerminal(singleKeyMode);
  errno = savedErrno;
}

struct PauseSignal {
  int signal;
  void (*handler)(int);
};
constexpr PauseSignal PAUSE_SIGNALS[] = {
    {SIGINT, restoreTerminalAndDie},   {SIGTERM, restoreTerminalAndDie},
    {SIGHUP, restoreTerminalAndDie},   {SIGQUIT, restoreTerminalAndDie},
    {SIGTSTP, restoreTerminalAndStop}, {SIGCONT, backToSingleKeyMode},
};
bool handled[std::size(PAUSE_SIGNALS)];  // the signals that were at their default

sigset_t pauseSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const PauseSignal& s : PAUSE_SIGNALS) sigaddset(&set, s.signal);
  return set;
}

// Holds the pause's signals back for as long as it lives, so that none comes halfway
// through putting the terminal and the handlers in or out.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = pauseSignalSet();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Handles each pause signal that is at its default action; one the parent set to be ignored
// stays ignored.
void installHandlers() {
  for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i) {
    struct sigaction current = {};
    ::sigaction(PAUSE_SIGNALS[i].signal, nullptr, &current);
    handled[i] = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (!handled[i]) continue;
    struct sigaction action = {};
    action.sa_handler = PAUSE_SIGNALS[i].handler;
    action.sa_mask = pauseSignalSet();  // one handler at a time
    action.sa_flags = SA_RESTART;
    if (PAUSE_SIGNALS[i].signal == SIGTSTP) stopAction = action;
    ::sigaction(PAUSE_SIGNALS[i].signal, &action, nullptr);
  }
}

void removeHandlers() {
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i) {
    if (handled[i]) ::sigaction(PAUSE_SIGNALS[i].signal, &fallback, nullptr);
    handled[i] = false;
  }
}

}  // namespace

KeyWait::KeyWait(TextReader& input) : input_(input) {
  // Input already read, or a whole line typed ahead, is the next command's: no wait.
  if (!input.unread().empty() || !input.isTerminal() || bytesWaiting() > 0) return;
  if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
  singleKeyMode = savedTerminal;
  singleKeyMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  singleKeyMode.c_cc[VMIN] = 1;
  singleKeyMode.c_cc[VTIME] = 0;

  const SignalsHeld held;
  installHandlers();
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &singleKeyMode) != 0) {
    removeHandlers();
    return;
  }
  // Out of line mode, a line begun but not ended shows too: it was typed ahead as well.
  if (bytesWaiting() > 0) {
    setTerminal(savedTerminal);
    removeHandlers();
    return;
  }
  waiting_ = true;
}

KeyWait::~KeyWait() {
  if (!waiting_) return;
  const SignalsHeld held;
  setTerminal(savedTerminal);
  removeHandlers();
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

// Terminal modes on POSIX systems: termios and the signals that must not leave one in.
#include "platform/terminal_posix.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace {

// Both settings are written before any handler goes in, and read by the handlers.
termios savedTerminal;  // the terminal as the mode found it
termios modeSettings;   // the mode's own
bool modeIn = false;
volatile sig_atomic_t terminalChanged = 0;

void setTerminal(const termios& settings) {
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

void restoreTerminalAndDie(int signal) {
  setTerminal(savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered with its default action once this handler returns
}

struct sigaction stopAction;  // the mode's own action for SIGTSTP, to put back once continued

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
  setTerminal(modeSettings);
  terminalChanged = 1;
  errno = savedErrno;
}

// Continued after any stop, also one the mode did not see coming (SIGSTOP).
void backToMode(int) {
  const int savedErrno = errno;
  setTerminal(modeSettings);
  terminalChanged = 1;
  errno = savedErrno;
}

void noteNewSize(int) { terminalChanged = 1; }

struct ModeSignal {
  int signal;
  void (*handler)(int);
};
constexpr ModeSignal MODE_SIGNALS[] = {
    {SIGINT, restoreTerminalAndDie},   {SIGTERM, restoreTerminalAndDie},
    {SIGHUP, restoreTerminalAndDie},   {SIGQUIT, restoreTerminalAndDie},
    {SIGTSTP, restoreTerminalAndStop}, {SIGCONT, backToMode},
    {SIGWINCH, noteNewSize},  // last: only with watchSize
};
bool handled[std::size(MODE_SIGNALS)];  // the signals that were at their default

sigset_t modeSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const ModeSignal& s : MODE_SIGNALS) sigaddset(&set, s.signal);
  return set;
}

// Holds the mode's signals back for as long as it lives, so that none comes halfway through
// putting the terminal and the handlers in or out.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = modeSignalSet();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Handles each mode signal that is at its default action; one the parent set to be ignored
// stays ignored.
void installHandlers(bool watchSize) {
  const std::size_t count = std::size(MODE_SIGNALS) - (watchSize ? 0 : 1);
  for (std::size_t i = 0; i < count; ++i) {
    struct sigaction current = {};
    ::sigaction(MODE_SIGNALS[i].signal, nullptr, &current);
    handled[i] = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (!handled[i]) continue;
    struct sigaction action = {};
    action.sa_handler = MODE_SIGNALS[i].handler;
    action.sa_mask = modeSignalSet();  // one handler at a time
    action.sa_flags = SA_RESTART;
    if (MODE_SIGNALS[i].signal == SIGTSTP) stopAction = action;
    ::sigaction(MODE_SIGNALS[i].signal, &action, nullptr);
  }
}

void removeHandlers() {
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (std::size_t i = 0; i < std::size(MODE_SIGNALS); ++i) {
    if (handled[i]) ::sigaction(MODE_SIGNALS[i].signal, &fallback, nullptr);
    handled[i] = false;
  }
}

}  // namespace

bool enterTerminalMode(void (*adjust)(termios& settings), bool watchSize) {
  if (modeIn || ::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return false;
  modeSettings = savedTerminal;
  adjust(modeSettings);

  const SignalsHeld held;
  installHandlers(watchSize);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &modeSettings) != 0) {
    removeHandlers();
    return false;
  }
  terminalChanged = 0;
  modeIn = true;
  return true;
}

void leaveTerminalMode() {
  if (!modeIn) return;
  const SignalsHeld held;
  setTerminal(savedTerminal);
  removeHandlers();
  modeIn = false;
}

const termios& settingsBeforeMode() { return savedTerminal; }

bool takeTerminalChange() {
  if (terminalChanged == 0) return false;
  terminalChanged = 0;
  return true;
}

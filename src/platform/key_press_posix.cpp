// The key-press pause on POSIX systems: termios, the bytes waiting on the terminal, signals.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

bool inForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

void restoreTerminalAndDie(int signal) {
  setTerminal(savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered with its default action once this handler returns
}

struct sigaction stopAction;  // the pause's own action for a stop, to put back once continued

void restoreTerminalAndStop(int signal) {
  const int savedErrno = errno;
  setTerminal(savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the program stops here until it is continued
  ::sigaction(signal, &stopAction, nullptr);
  if (inForeground()) setTerminal(singleKeyMode);
  errno = savedErrno;
}

// Continued after any stop, also one the pause did not see coming (SIGSTOP). In the
// background the terminal is the shell's: the pause takes it again when it reads, stopped by
// SIGTTIN until it is back in the foreground.
void backToSingleKeyMode(int) {
  const int savedErrno = errno;
  if (inForeground()) setTerminal(singleKeyMode);
  errno = savedErrno;
}

// The signals whose default action ends the process. Real-time signals, which end it too, are
// added where they are handled.
constexpr int ENDING_SIGNALS[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef __linux__
    SIGIO,  // ignored by default elsewhere
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int STOPPING_SIGNALS[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Calls `each` with every signal the pause handles and its handler.
template <typename Each>
void forEachPauseSignal(Each each) {
  for (const int signal : ENDING_SIGNALS) each(signal, restoreTerminalAndDie);
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal, restoreTerminalAndDie);
#endif
  for (const int signal : STOPPING_SIGNALS) each(signal, restoreTerminalAndStop);
  each(SIGCONT, backToSingleKeyMode);
}

bool handled[NSIG];       // the signals that were at their default
bool pauseWaits = false;  // the terminal is in single-key mode

// exit() from anywhere while the pause waits leaves the terminal as it was found too.
void restoreAtExit() {
  if (pauseWaits) setTerminal(savedTerminal);
}

sigset_t pauseSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  forEachPauseSignal([&](int signal, void (*)(int)) { sigaddset(&set, signal); });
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

// Handles each pause signal that is at its default action; one the parent set to be ignored,
// or that has a handler of its own (a sanitizer's), stays as it is.
void installHandlers() {
  const sigset_t set = pauseSignalSet();
  forEachPauseSignal([&](int signal, void (*handler)(int)) {
    struct sigaction current = {};
    ::sigaction(signal, nullptr, &current);
    handled[signal] = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (!handled[signal]) return;
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_mask = set;  // one handler at a time
    action.sa_flags = SA_RESTART;
    if (handler == restoreTerminalAndStop) stopAction = action;
    ::sigaction(signal, &action, nullptr);
  });
}

void removeHandlers() {
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  forEachPauseSignal([&](int signal, void (*)(int)) {
    if (handled[signal]) ::sigaction(signal, &fallback, nullptr);
    handled[signal] = false;
  });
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
  static const bool restoredAtExit = std::atexit(restoreAtExit) == 0;
  (void)restoredAtExit;
  pauseWaits = true;
  waiting_ = true;
}

KeyWait::~KeyWait() {
  if (!waiting_) return;
  const SignalsHeld held;
  setTerminal(savedTerminal);
  pauseWaits = false;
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

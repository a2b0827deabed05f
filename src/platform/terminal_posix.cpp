// Terminal modes on POSIX systems: termios and the signals that must not leave one in.
#include "platform/terminal_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Both settings are written before any handler goes in, and read by the handlers.
termios savedTerminal;  // the terminal as the mode found it
termios modeSettings;   // the mode's own
bool modeIn = false;
bool modeWatchesSize = false;

// Each change writes a byte here: a wait on the terminal sees it even when it came just before
// the wait began, where no call is left to interrupt. -1 when there is none.
int changePipe[2] = {-1, -1};

void openChangePipe() {
  if (changePipe[0] >= 0 || ::pipe(changePipe) != 0) return;
  for (const int end : changePipe) {
    ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
}

// Called from the handlers: only async-signal-safe calls.
void noteChange() {
  if (changePipe[1] >= 0) {
    const char byte = 0;
    (void)!::write(changePipe[1], &byte, 1);  // a full pipe already tells of a change
  }
}

void setTerminal(const termios& settings) {
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

bool inForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

void restoreTerminalAndDie(int signal) {
  setTerminal(savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered with its default action once this handler returns
}

struct sigaction stopAction;  // the mode's own action for a stop, to put back once continued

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
  if (inForeground()) setTerminal(modeSettings);
  noteChange();
  errno = savedErrno;
}

// Continued after any stop, also one the mode did not see coming (SIGSTOP). In the background
// the terminal is the shell's: the mode takes it again when the program reads, stopped by
// SIGTTIN until it is back in the foreground.
void backToMode(int) {
  const int savedErrno = errno;
  if (inForeground()) setTerminal(modeSettings);
  noteChange();
  errno = savedErrno;
}

void noteNewSize(int) {
  const int savedErrno = errno;
  noteChange();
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

// Calls `each` with every signal the mode handles and its handler: SIGWINCH only for a mode
// that watches the terminal's size.
template <typename Each>
void forEachModeSignal(Each each) {
  for (const int signal : ENDING_SIGNALS) each(signal, restoreTerminalAndDie);
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal, restoreTerminalAndDie);
#endif
  for (const int signal : STOPPING_SIGNALS) each(signal, restoreTerminalAndStop);
  each(SIGCONT, backToMode);
  if (modeWatchesSize) each(SIGWINCH, noteNewSize);
}

bool handled[NSIG];  // the signals that were at their default

// exit() from anywhere while a mode is in leaves the terminal as it was found too.
void restoreAtExit() {
  if (modeIn) setTerminal(savedTerminal);
}

sigset_t modeSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  forEachModeSignal([&](int signal, void (*)(int)) { sigaddset(&set, signal); });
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

// Handles each mode signal that is at its default action; one the parent set to be ignored,
// or that has a handler of its own (a sanitizer's), stays as it is.
void installHandlers() {
  const sigset_t set = modeSignalSet();
  forEachModeSignal([&](int signal, void (*handler)(int)) {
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
  forEachModeSignal([&](int signal, void (*)(int)) {
    if (handled[signal]) ::sigaction(signal, &fallback, nullptr);
    handled[signal] = false;
  });
}

}  // namespace

bool enterTerminalMode(void (*adjust)(termios& settings), bool watchSize) {
  if (modeIn || ::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return false;
  modeSettings = savedTerminal;
  adjust(modeSettings);
  modeWatchesSize = watchSize;
  openChangePipe();

  const SignalsHeld held;
  installHandlers();
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &modeSettings) != 0) {
    removeHandlers();
    return false;
  }
  static const bool restoredAtExit = std::atexit(restoreAtExit) == 0;
  (void)restoredAtExit;
  (void)takeTerminalChange();  // none from before this mode
  modeIn = true;
  return true;
}

void leaveTerminalMode() {
  if (!modeIn) return;
  const SignalsHeld held;
  setTerminal(savedTerminal);
  modeIn = false;
  removeHandlers();
}

const termios& settingsBeforeMode() { return savedTerminal; }

int terminalChangeSignal() { return changePipe[0]; }

bool takeTerminalChange() {
  // A change that comes after the last read finds its byte in the pipe for the next call.
  bool changed = false;
  char bytes[64];
  while (changePipe[0] >= 0 && ::read(changePipe[0], bytes, sizeof bytes) > 0) changed = true;
  return changed;
}

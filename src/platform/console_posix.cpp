// The platform layer on POSIX systems: file descriptors, termios and signals.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <utility>

#include "platform/console.h"

void TextReader::close() {
  if (ownsFd_) ::close(fd_);
  fd_ = -1;
  ownsFd_ = false;
}

bool TextReader::open(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  attach(fd, true, errno);
  return fd >= 0;
}

void TextReader::useStandardInput() { attach(STDIN_FILENO, false); }

bool TextReader::isTerminal() const { return fd_ == STDIN_FILENO && ::isatty(fd_) == 1; }

long TextReader::readBlock() {
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

namespace {

// The settings to put back when a signal ends the pause; written before the handlers go in.
termios savedTerminal;

void restoreTerminalAndDie(int signal) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered with its default action once this handler returns
}

constexpr int PAUSE_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Waits for one byte from the terminal in non-canonical mode without echo.
void waitOnTerminal(TextReader& input) {
  if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;

  struct sigaction restore = {};
  restore.sa_handler = restoreTerminalAndDie;
  sigemptyset(&restore.sa_mask);
  struct sigaction previous[std::size(PAUSE_SIGNALS)];
  for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i)
    ::sigaction(PAUSE_SIGNALS[i], &restore, &previous[i]);

  termios raw = savedTerminal;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    input.getRaw();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  }

  for (std::size_t i = 0; i < std::size(PAUSE_SIGNALS); ++i)
    ::sigaction(PAUSE_SIGNALS[i], &previous[i], nullptr);
}

}  // namespace

void waitForKeyPress() {
  std::cout << "Press any key to continue . . ." << std::flush;
  TextReader& input = consoleInput();
  if (input.isTerminal()) waitOnTerminal(input);
  std::cout << "\n";
}

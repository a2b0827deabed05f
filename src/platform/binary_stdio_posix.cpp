// Standard streams as bytes on POSIX systems: they are already; only SIGPIPE is set aside.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/binary_stdio.h"

void useBinaryStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

long readStandardInput(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, into, size);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

bool standardInputWaiting() {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&input, 1, 0);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;
  }
}

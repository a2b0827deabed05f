// Standard streams as bytes on POSIX systems: they are already; only SIGPIPE is set aside.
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

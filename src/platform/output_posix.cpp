// Writing on POSIX systems: write(), or writev() for two parts, repeated for what is left.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/output.h"

int writeFully(int fd, std::string_view first, std::string_view second) {
  iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                    {const_cast<char*>(second.data()), second.size()}};
  iovec* next = parts;
  int left = 2;
  for (;;) {
    while (left > 0 && next->iov_len == 0) ++next, --left;
    if (left == 0) return 0;
    // A line gathered in the buffer, the usual case, goes out with a plain write().
    const ssize_t written =
        left == 1 ? ::write(fd, next->iov_base, next->iov_len) : ::writev(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;  // nothing taken: it will not take more
    // Skip what was written; a partial write leaves the rest for the next call.
    auto done = static_cast<std::size_t>(written);
    while (left > 0 && done >= next->iov_len) done -= next->iov_len, ++next, --left;
    if (left > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + done;
      next->iov_len -= done;
    }
  }
}

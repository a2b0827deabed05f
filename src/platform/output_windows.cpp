// Writing on Windows: CRT file descriptors in text mode, which turn each LF into CR LF.
#include <io.h>

#include <cerrno>
#include <climits>

#include "platform/output.h"

namespace {

int writePart(int fd, std::string_view part) {
  while (!part.empty()) {
    const unsigned chunk =
        part.size() > INT_MAX / 2 ? INT_MAX / 2 : static_cast<unsigned>(part.size());
    const int written = ::_write(fd, part.data(), chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;  // nothing taken: it will not take more
    part.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

int writeFully(int fd, std::string_view first, std::string_view second) {
  if (const int error = writePart(fd, first)) return error;
  return writePart(fd, second);
}

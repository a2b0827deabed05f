// Text-mode reading on POSIX systems: file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text_reader.h"

// Feeds the shared reader from file descriptors: opening hands attach() a descriptor or the errno
// of the failure, and readBlock() then fills the buffer from it. A descriptor opened by path is
// owned and closed here, while standard input is only borrowed and stays open.
void TextReader::close() {
  if (ownsFd_) ::close(fd_);
  fd_ = -1;
  ownsFd_ = false;
}

void TextReader::openFile(const char* path, bool regularOnly) {
  // O_NONBLOCK: a named pipe with no writer opens at once instead of waiting for one.
  const int flags = O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0);
  int fd;
  do {
    fd = ::open(path, flags);
  } while (fd < 0 && errno == EINTR);
  // Saved before fstat() and fcntl() can overwrite errno; attach() uses it only when fd is
  // negative.
  const int openError = errno;
  if (fd >= 0 && regularOnly) {
    struct stat status;
    int error = 0;
    if (::fstat(fd, &status) != 0) {
      error = errno;
    } else if (S_ISDIR(status.st_mode)) {
      error = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
      error = NOT_A_REGULAR_FILE;
    }
    if (error != 0) {
      ::close(fd);
      attach(-1, true, error);
      return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  attach(fd, true, openError);
}

int systemReadableError(const char* path) {
  struct stat status;
  if (::stat(path, &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return ::access(path, R_OK) == 0 ? 0 : errno;
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

void TextReader::useStandardInput() { attach(STDIN_FILENO, false); }

// A terminal opened by path, say /dev/tty as descriptor 3, gives false.
bool TextReader::isTerminal() const { return fd_ == STDIN_FILENO && ::isatty(fd_) == 1; }

bool TextReader::isRegularFile() const {
  if (fd_ < 0) return true;  // bytes in memory, or nothing
  struct stat status;
  return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
}

long TextReader::readBlock(char* into, std::size_t size) {
  ssize_t n;
  do {
    // Retried when a signal interrupts it before any byte came: readMore() takes a negative result
    // as final and would end the stream for good.
    n = ::read(fd_, into, size);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

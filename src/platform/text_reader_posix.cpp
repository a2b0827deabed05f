// Text-mode reading on POSIX systems: file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text_reader.h"

void TextReader::close() {
  // Standard input is attached unowned, so it stays open here.
  if (ownsFd_) ::close(fd_);
  fd_ = -1;
  ownsFd_ = false;
}

void TextReader::openFile(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // errno is read as an argument, before the close() inside attach() can overwrite it; attach()
  // ignores it when fd is valid.
  attach(fd, true, errno);
}

int systemReadableError(const char* path) {
  struct stat status;
  if (::stat(path, &status) != 0) return errno;
  // A folder opens with O_RDONLY and fails only when read, so the open below would not catch it.
  if (S_ISDIR(status.st_mode)) return EISDIR;
  // Opening a pipe can block until a writer comes, so only the permission is asked.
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

bool TextReader::isTerminal() const { return fd_ == STDIN_FILENO && ::isatty(fd_) == 1; }

bool TextReader::isRegularFile() const {
  if (fd_ < 0) return true;  // bytes in memory, or nothing
  struct stat status;
  return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
}

long TextReader::readBlock(char* into, std::size_t size) {
  ssize_t n;
  // A signal can interrupt a waiting read; that -1, passed on, would make readMore() end the input
  // for good.
  do {
    n = ::read(fd_, into, size);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

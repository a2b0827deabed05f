// Text-mode reading on Windows: CRT file descriptors in binary mode.
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/text_reader.h"

namespace {

constexpr int STDIN_FD = 0;

}  // namespace

void TextReader::close() {
  if (ownsFd_) ::_close(fd_);
  fd_ = -1;
  ownsFd_ = false;
}

// Binary mode: the CR rule is applied above, the same way on every system, and byte 0x1A
// has no end-of-file meaning.
bool TextReader::open(const char* path) {
  const int fd = ::_open(path, _O_RDONLY | _O_BINARY);
  attach(fd, true, errno);
  return fd >= 0;
}

void TextReader::useStandardInput() {
  ::_setmode(STDIN_FD, _O_BINARY);
  attach(STDIN_FD, false);
}

bool TextReader::isTerminal() const { return fd_ == STDIN_FD && ::_isatty(fd_) != 0; }

long TextReader::readBlock() {
  return ::_read(fd_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
}

// The platform layer on Windows: CRT file descriptors in binary mode, and the console's pause.
#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <iostream>

#include "platform/console.h"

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

void waitForKeyPress() {
  std::cout << "Press any key to continue . . ." << std::flush;
  // The console's own key reading waits for one key without echo, and needs no settings.
  if (consoleInput().isTerminal()) ::_getch();
  std::cout << "\n";
}

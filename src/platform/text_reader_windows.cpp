// Text-mode reading on Windows: CRT file descriptors in binary mode.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>

#include "platform/program_arguments.h"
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
// The program's paths are UTF-8: opened through UTF-16, a name outside the code page opens too.
void TextReader::openFile(const char* path, bool regularOnly) {
  const std::wstring wide = wideOfUtf8(path);
  const int fd = wide.empty() ? ::_open(path, _O_RDONLY | _O_BINARY)
                              : ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
  const int openError = errno;
  struct _stat64 status;
  if (fd >= 0 && regularOnly &&
      (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)) {
    ::_close(fd);
    attach(-1, true, NOT_A_REGULAR_FILE);
    return;
  }
  attach(fd, true, openError);
}

// A folder does not open here: Windows says Permission denied.
int systemReadableError(const char* path) {
  TextReader reader;
  reader.open(path);
  return reader.error();
}

void TextReader::useStandardInput() {
  ::_setmode(STDIN_FD, _O_BINARY);
  attach(STDIN_FD, false);
}

// A real console only: _isatty() is also true of NUL and other character devices.
bool TextReader::isTerminal() const {
  if (fd_ != STDIN_FD) return false;
  DWORD mode = 0;
  return ::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd_)), &mode) != 0;
}

bool TextReader::isRegularFile() const {
  if (fd_ < 0) return true;  // bytes in memory, or nothing
  struct _stat64 status;
  return ::_fstat64(fd_, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

long TextReader::readBlock(char* into, std::size_t size) {
  // One read takes at most what an int can count.
  const std::size_t most = std::size_t{1} << 30;
  return ::_read(fd_, into, static_cast<unsigned>(size < most ? size : most));
}

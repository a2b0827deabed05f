// A file written through the system's own calls on Windows: CRT file descriptors in binary
// mode, opened through UTF-16.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/file_output.h"
#include "platform/program_arguments.h"

namespace {

// A few characters that no other run is likely to pick at the same time.
std::string uniqueEnding(unsigned attempt) {
  static const char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned long long seed = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                            ::GetTickCount64() ^ (static_cast<unsigned long long>(attempt) << 20);
  std::string ending;
  for (int i = 0; i < 6; ++i) {
    ending += DIGITS[seed % 36];
    seed /= 36;
    seed ^= seed << 13;
  }
  return ending;
}

}  // namespace

bool FileOutput::systemCreateNew(const std::string& prefix) {
  // _O_EXCL creates only a name not yet taken, by a file or a link.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name = prefix + uniqueEnding(attempt);
    fd_ = ::_wopen(wideOfUtf8(name.c_str()).c_str(),
                   _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd_ >= 0) {
      path_ = name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  error_ = errno;
  return false;
}

bool FileOutput::systemOpenExisting(const std::string& path) {
  fd_ = ::_wopen(wideOfUtf8(path.c_str()).c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

// A file's rights on Windows are its folder's, which a new file inherits; only a read-only
// file is told apart, and it could not be replaced anyway.
void FileOutput::systemTakeModeOf(const std::string&) {}

int FileOutput::systemWrite(const char* bytes, std::size_t count) {
  while (count > 0) {
    const std::size_t most = std::size_t{1} << 30;
    const int n = ::_write(fd_, bytes, static_cast<unsigned>(count < most ? count : most));
    if (n < 0) return errno;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

int FileOutput::systemClose() { return ::_close(fd_) == 0 ? 0 : errno; }

// A file written through the system's own calls on POSIX systems: file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file_output.h"

bool FileOutput::systemCreateNew(const std::string& prefix) {
  // mkstemp() creates with O_EXCL, which a name already taken, a link too, makes fail.
  std::vector<char> name(prefix.begin(), prefix.end());
  for (const char c : std::string("XXXXXX")) name.push_back(c);
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
  path_ = name.data();
  return true;
}

bool FileOutput::systemOpenExisting(const std::string& path) {
  // Not tried again after EINTR: a named pipe waits here for a reader, and Ctrl-C (when the
  // program catches it) must end that wait.
  fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

void FileOutput::systemTakeModeOf(const std::string& model) {
  struct stat old;
  if (::stat(model.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
    // mkstemp() made it 0600: a new file is as open as the user's umask lets any be.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, static_cast<mode_t>(0666 & ~mask));
    return;
  }
  // Owner and group first, the mode after: a change of owner may clear the set-id bits.
  // Another user's file keeps at least its group where the user belongs to it; where not even
  // that, the group's rights go, as they were given to the old group and not to this one.
  auto mode = static_cast<mode_t>(old.st_mode & 07777);
  struct stat made;
  if (::fstat(fd_, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)) {
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0 && made.st_gid != old.st_gid)
      mode &= static_cast<mode_t>(~mode_t{070});
  }
  ::fchmod(fd_, mode);
}

int FileOutput::systemWrite(const char* bytes, std::size_t count) {
  while (count > 0) {
    const std::size_t most = std::size_t{1} << 30;
    const ssize_t n = ::write(fd_, bytes, count < most ? count : most);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

int FileOutput::systemClose() {
  // A close that fails may still have freed the descriptor: it is never tried again.
  return ::close(fd_) == 0 || errno == EINTR ? 0 : errno;
}

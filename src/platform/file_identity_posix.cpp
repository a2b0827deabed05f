// A file's identity on POSIX systems: its device and inode.
#include <sys/stat.h>

#include "platform/file_identity.h"

std::string fileIdentity(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "";
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

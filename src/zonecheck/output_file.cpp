// zonecheck's own files: where its output goes, and a whole file read.
#include "zonecheck/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace {

std::filesystem::path pathOf(const std::string& utf8) { return std::filesystem::u8path(utf8); }

}  // namespace

OutputFile::OutputFile(const std::string& path, StandardStream& standardOutput) : OutputFile(path) {
  standardOutput_ = &standardOutput;
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  if (path_.empty()) return;
  // Beside the file, so that putting it in place is a rename within one file system.
  temporary_ = path_ + ".zonecheck-new";
  errno = 0;
  file_.open(pathOf(temporary_), std::ios::binary | std::ios::trunc);
  if (!file_) openError_ = errno != 0 ? errno : EIO;
}

OutputFile::~OutputFile() {
  if (path_.empty() || finished_) return;
  file_.close();
  std::error_code ignored;
  std::filesystem::remove(pathOf(temporary_), ignored);
}

std::ostream& OutputFile::stream() {
  return path_.empty() ? standardOutput_->stream() : static_cast<std::ostream&>(file_);
}

bool OutputFile::good() {
  if (path_.empty()) return standardOutput_->good();
  return openError_ == 0 && static_cast<bool>(file_);
}

std::string OutputFile::finish() {
  if (path_.empty()) {
    const int error = standardOutput_->finish();
    return error == 0 ? "" : "cannot write standard output: " + std::string(std::strerror(error));
  }
  finished_ = true;
  if (openError_ != 0)
    return "cannot write " + path_ + ": " + std::string(std::strerror(openError_));
  errno = 0;
  file_.flush();
  const int writeError = errno;
  const bool written = static_cast<bool>(file_);
  file_.close();
  std::error_code error;
  if (!written || !file_) {
    std::filesystem::remove(pathOf(temporary_), error);
    return "cannot write " + path_ + ": " +
           std::string(std::strerror(writeError != 0 ? writeError : EIO));
  }
  std::filesystem::rename(pathOf(temporary_), pathOf(path_), error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(pathOf(temporary_), ignored);
    return "cannot write " + path_ + ": " + error.message();
  }
  return "";
}

int readWholeFile(const std::string& path, std::string& text) {
  std::error_code ignored;
  if (std::filesystem::is_directory(pathOf(path), ignored)) return EISDIR;
  errno = 0;
  std::ifstream file(pathOf(path), std::ios::binary);
  if (!file) return errno != 0 ? errno : ENOENT;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return errno != 0 ? errno : EIO;
  return 0;
}

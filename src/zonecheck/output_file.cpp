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
  std::error_code error;
  const std::filesystem::path link = pathOf(path_);
  const std::filesystem::file_status target = std::filesystem::status(link, error);
  std::string written = path_;
  // Anything but a regular file is opened as it is: a folder too, whose open then fails with
  // the system's reason.
  if (!std::filesystem::exists(target) || std::filesystem::is_regular_file(target)) {
    // Beside the file, so that putting it in place is a rename within one file system; beside
    // what a link names, so that the link stays.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, error))) {
      // What it names, which need not be there yet.
      const std::filesystem::path named = std::filesystem::weakly_canonical(
          link.parent_path() / std::filesystem::read_symlink(link, error), error);
      if (!error) written = named.u8string();
    }
    place_ = written;
    temporary_ = written = place_ + ".zonecheck-new";
  }
  errno = 0;
  file_.open(pathOf(written), std::ios::binary | std::ios::trunc);
  if (!file_) openError_ = errno != 0 ? errno : EIO;
}

OutputFile::~OutputFile() {
  if (path_.empty() || finished_ || temporary_.empty()) return;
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
    if (!temporary_.empty()) std::filesystem::remove(pathOf(temporary_), error);
    return "cannot write " + path_ + ": " +
           std::string(std::strerror(writeError != 0 ? writeError : EIO));
  }
  if (temporary_.empty()) return "";
  std::filesystem::rename(pathOf(temporary_), pathOf(place_), error);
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

std::string inputOverwrittenBy(const std::string& output, const std::vector<std::string>& inputs) {
  if (output.empty()) return "";
  for (const std::string& input : inputs) {
    std::error_code missing;  // either file not there yet: not the same file
    if (std::filesystem::equivalent(pathOf(output), pathOf(input), missing)) return input;
  }
  return "";
}

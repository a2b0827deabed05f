// zonecheck's own files: where its output goes.
#include "zonecheck/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path pathOf(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// As many links as the system itself follows before it gives up on a loop.
constexpr int MOST_LINKS_FOLLOWED = 40;

// The end of the chain of links that starts at `path` (`path` itself when it is no link),
// which need not be there yet; false for a chain that never ends.
bool endOfLinks(std::filesystem::path& path) {
  for (int followed = 0;; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return true;
    if (followed == MOST_LINKS_FOLLOWED) return false;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return true;  // then the writing says what is wrong
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
}

}  // namespace

OutputFile::OutputFile(const std::string& path, StandardStream& standardOutput) : OutputFile(path) {
  standardOutput_ = &standardOutput;
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  if (path_.empty()) return;
  std::filesystem::path place = pathOf(path_);
  if (!endOfLinks(place)) {
    openProblem_ = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
    return;
  }
  std::error_code error;
  const std::filesystem::file_status target = std::filesystem::status(place, error);
  // Anything but a regular file is opened as it is: a folder too, whose open then fails with
  // the system's reason.
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target)) {
    if (!file_.openExisting(place.u8string())) openProblem_ = std::strerror(file_.error());
    return;
  }
  // Beside the file, so that putting it in place is a rename within one file system.
  place_ = place.u8string();
  replaces_ = true;
  if (!file_.createNew(place_ + ".zonecheck-new-")) {
    openProblem_ = std::strerror(file_.error());
    return;
  }
  file_.takeModeOf(place_);
}

OutputFile::~OutputFile() {
  if (path_.empty() || finished_ || !replaces_) return;
  file_.close();
  std::error_code ignored;
  if (!file_.path().empty()) std::filesystem::remove(pathOf(file_.path()), ignored);
}

std::ostream& OutputFile::stream() {
  return path_.empty() ? standardOutput_->stream() : fileStream_;
}

bool OutputFile::good() {
  if (path_.empty()) return standardOutput_->good();
  return openProblem_.empty() && file_.error() == 0;
}

std::string OutputFile::finish() {
  if (path_.empty()) {
    const int error = standardOutput_->finish();
    return error == 0 ? "" : "cannot write standard output: " + std::string(std::strerror(error));
  }
  finished_ = true;
  if (!openProblem_.empty()) return "cannot write " + path_ + ": " + openProblem_;
  const int writeError = file_.close();
  std::error_code error;
  if (writeError != 0) {
    if (replaces_) std::filesystem::remove(pathOf(file_.path()), error);
    return "cannot write " + path_ + ": " + std::strerror(writeError);
  }
  if (!replaces_) return "";
  std::filesystem::rename(pathOf(file_.path()), pathOf(place_), error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(pathOf(file_.path()), ignored);
    return "cannot write " + path_ + ": " + error.message();
  }
  return "";
}

std::string inputOverwrittenBy(const std::string& output, const std::vector<std::string>& inputs) {
  if (output.empty()) return "";
  for (const std::string& input : inputs) {
    std::error_code missing;  // either file not there yet: not the same file
    if (std::filesystem::equivalent(pathOf(output), pathOf(input), missing)) return input;
  }
  return "";
}

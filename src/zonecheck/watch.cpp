// zonecheck --watch.
#include "zonecheck/watch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupt.h"
#include "zone/display_text.h"
#include "zonecheck/check_files.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/map_output.h"
#include "zonecheck/output_file.h"

namespace {

// How often the files are looked at: a save is reported within two of these.
constexpr std::chrono::milliseconds POLL_INTERVAL{50};

// Home, then erase the screen: what a terminal shows is the last check alone.
constexpr const char* CLEAR_SCREEN = "\033[H\033[2J";
constexpr const char* FIRST_START = "Starting a check in watch mode...";
constexpr const char* START = "File change detected. Starting a check...";
constexpr const char* WATCHING = "Watching for file changes.";

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) { interrupted = 1; }

// What a poll sees of a file: whether it is there, when it was written and how long it is.
struct Stamp {
  bool exists = false;
  std::filesystem::file_time_type written{};
  std::uintmax_t size = 0;

  bool operator==(const Stamp& other) const {
    return exists == other.exists && written == other.written && size == other.size;
  }
};

std::vector<Stamp> stampsOf(const std::vector<std::string>& paths) {
  std::vector<Stamp> stamps;
  for (const std::string& path : paths) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    Stamp stamp;
    stamp.written = std::filesystem::last_write_time(file, error);
    stamp.exists = !error;
    if (stamp.exists) {
      stamp.size = std::filesystem::file_size(file, error);
      if (error) stamp.size = 0;  // a folder, say: its time alone tells a change
    }
    stamps.push_back(stamp);
  }
  return stamps;
}

// Sleeps one poll; false once Ctrl-C was pressed.
bool pollAgain() {
  std::this_thread::sleep_for(POLL_INTERVAL);
  return interrupted == 0;
}

// Waits until a file of `paths` changes and then stays as it is for one poll; false after Ctrl-C.
bool waitForChange(const std::vector<std::string>& paths, std::vector<Stamp>& stamps) {
  for (;;) {
    if (!pollAgain()) return false;
    std::vector<Stamp> now = stampsOf(paths);
    if (now == stamps) continue;
    for (;;) {
      stamps = std::move(now);
      if (!pollAgain()) return false;
      now = stampsOf(paths);
      if (now == stamps) return true;
    }
  }
}

// "Found 2 errors and 1 warning."
std::string found(int errors, int warnings) {
  return "Found " + counted(errors, "error") + " and " + counted(warnings, "warning") + ".";
}

// Draws the map into its -o file; gives back the "Found ..." line's first part.
std::string redrawMap(const Options& options) {
  const CheckedFile file = checkFile(options.path, FileKinds::RegularOnly);
  if (file.readError != 0) {
    std::cerr << readFailure(file) << std::flush;
    return found(1, 0);
  }
  OutputFile map(options.output);
  writeMap(options, file, map.stream());
  if (const std::string problem = map.finish(); !problem.empty()) {
    if (interrupted == 0) std::cerr << "zonecheck: " << problem << std::endl;
    return found(1, 0);
  }
  return "Wrote " + displayText(options.output, Controls::Escape) + ".";
}

// The findings of each file as last checked, with the stamp it had then: a save checks the file
// saved again, and the others keep theirs.
struct Checked {
  Stamp stamp;
  FileFindings findings;
};
struct CheckedFiles {
  std::map<std::string, Checked> files;
  std::vector<Stamp> baseline;  // the baseline's stamp when last read; none before
};

// Checks the files that changed since `cache` holds them, and reports them to standard output
// (all of them to the -o file, which is written whole), then the totals of all; gives back the
// "Found ..." line's first part. A change of the baseline shows every file again.
std::string recheck(const Options& options, StandardStream& standardOutput, bool terminal,
                    CheckedFiles& cache) {
  const std::vector<std::string> paths = options.files();
  const std::vector<Stamp> stamps = stampsOf(paths);
  const std::vector<Stamp> baseline =
      options.baseline.empty() ? std::vector<Stamp>() : stampsOf({options.baseline});
  const bool showAll = cache.files.empty() || baseline != cache.baseline;
  cache.baseline = baseline;
  std::vector<const FileFindings*> files;
  std::vector<bool> shown;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const auto cached = cache.files.find(paths[i]);
    const bool changed = cached == cache.files.end() || !(cached->second.stamp == stamps[i]);
    if (changed || !stamps[i].exists)
      cache.files[paths[i]] = {stamps[i], findingsOf(checkFile(paths[i], FileKinds::RegularOnly))};
    files.push_back(&cache.files[paths[i]].findings);
    shown.push_back(showAll || changed);
  }
  OutputFile report(options.output, standardOutput);
  const bool color =
      options.color != ColorMode::Never && report.toStandardOutput() &&
      wantsColor(options.color, terminal, std::getenv("NO_COLOR"), std::getenv("TERM"));
  if (!report.toStandardOutput()) shown.clear();
  const CheckTotals totals = reportFiles(options, files, report, std::cerr, color, shown);
  int errors = totals.errors + totals.unread;
  if (!report.toStandardOutput()) {
    if (const std::string problem = report.finish(); !problem.empty()) {
      if (interrupted == 0) std::cerr << "zonecheck: " << problem << std::endl;
      ++errors;
    }
  }
  return found(errors, totals.warnings);
}

}  // namespace

int watchFiles(const Options& options, StandardStream& standardOutput) {
  interrupted = 0;
  catchInterrupt(onInterrupt);
  std::vector<std::string> paths = options.files();
  if (!options.baseline.empty()) paths.push_back(options.baseline);
  const bool terminal = standardOutputIsTerminal();
  std::ostream& out = standardOutput.stream();
  std::vector<Stamp> stamps = stampsOf(paths);
  CheckedFiles cache;
  for (bool first = true;; first = false) {
    if (terminal) out << CLEAR_SCREEN;
    out << (first ? FIRST_START : START) << std::endl;
    const std::string done =
        options.drawsMap() ? redrawMap(options) : recheck(options, standardOutput, terminal, cache);
    out << done << " " << WATCHING << std::endl;
    // Ctrl-C may have cut a write or an open short: it is the end asked for, not a failure.
    if (interrupted != 0) return INTERRUPTED_STATUS;
    if (!standardOutput.good()) break;
    if (!waitForChange(paths, stamps)) return INTERRUPTED_STATUS;
  }
  return 2;
}

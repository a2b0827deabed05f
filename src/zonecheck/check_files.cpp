// Checking the zone files named on the command line.
#include "zonecheck/check_files.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "cli/program_messages.h"
#include "import/area_file.h"
#include "platform/program_info.h"
#include "zone/display_text.h"
#include "zonecheck/area_check.h"
#include "zonecheck/baseline.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/output_file.h"
#include "zonecheck/report.h"
#include "zonecheck/sarif.h"

namespace {

// "zone.txt: 4 rooms defined, 1 error, 2 warnings"; with a baseline, ", 3 in the baseline".
std::string summary(const std::string& what, int rooms, int errors, int warnings,
                    const int* accepted) {
  std::string text = what + ": " + counted(rooms, "room") + " defined, " +
                     counted(errors, "error") + ", " + counted(warnings, "warning");
  // A null pointer means no baseline is in use; a pointer to 0 still adds ", 0 in the baseline",
  // so the reader sees that one was applied.
  if (accepted != nullptr) text += ", " + std::to_string(*accepted) + " in the baseline";
  return text + "\n";
}

// Reads the baseline of --baseline into `entries`; gives back "" or what went wrong.
std::string readBaseline(const std::string& path, std::vector<BaselineEntry>& entries) {
  std::string text;
  // The read gives an errno, or 0 once `text` holds the file; on a failure nothing is parsed and
  // `entries` stays as it was.
  if (const int error = readWholeFile(path, text); error != 0)
    return "cannot read " + path + ": " + std::strerror(error);
  const std::string problem = parseBaseline(text, entries);
  // The path and a colon take the place of the problem's first five characters, so a problem from
  // parseBaseline must keep a prefix of that length; substr throws on a text shorter than 5.
  return problem.empty() ? "" : displayText(path, Controls::Escape) + ":" + problem.substr(5);
}

// The warnings of `report` as baseline entries of `file`, in an order that edits elsewhere do
// not change, each once.
void addEntries(const FileFindings& file, const std::vector<Reported>& report,
                std::vector<BaselineEntry>& entries) {
  // Gathered apart from `entries`, so that the sort and the erase touch this file's warnings alone
  // and the files keep the order they were given in.
  std::vector<BaselineEntry> found;
  for (const Reported& reported : report)
    if (!reported.diagnostic->error()) {
      // One diagnostic can give several entries; errors give none, so a baseline never holds one.
      for (BaselineEntry& entry : entriesOf(file.name, *reported.diagnostic))
        found.push_back(std::move(entry));
    }
  const auto order = [](const BaselineEntry& a, const BaselineEntry& b) {
    return std::tie(a.check, a.room, a.what) < std::tie(b.check, b.room, b.what);
  };
  std::sort(found.begin(), found.end(), order);
  // std::unique drops only equal neighbours, so the sort has to come first.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  entries.insert(entries.end(), found.begin(), found.end());
}

// The names of the warnings that `options` turn off.
std::vector<std::string> turnedOff(const Options& options) {
  std::vector<std::string> names;
  for (const CheckInfo& info : CHECKS)
    if (options.severityOf(info.check) == Severity::Off) names.emplace_back(info.name);
  return names;
}

std::string readFailure(const std::string& path, int error) {
  // AREA_FILE_TOO_LARGE is the one code worded by areaReadError; every other goes to
  // zoneReadError.
  return readErrorText(CHECKER_NAME,
                       path == STANDARD_INPUT_ARGUMENT ? std::string("standard input") : path,
                       error == AREA_FILE_TOO_LARGE ? areaReadError(error) : zoneReadError(error));
}

std::string readFailure(const std::string& path, int error, const std::string& problem) {
  // A problem that is already worded is given back as it stands. This keeps AREA_NOT_IMPORTED,
  // which is no errno, from being looked up as one, as long as `problem` is set along with it.
  return problem.empty() ? readFailure(path, error) : problem;
}

}  // namespace

CheckedFile checkFile(const std::string& path) {
  CheckedFile file;
  file.path = path;
  file.name = Options::nameOfFile(path);
  if (isAreaFile(path)) {
    // Fills the whole of `file` in place, its read error and problem included, so the zone path
    // below must not run after it.
    checkAreaFile(file);
    return file;
  }
  // Its lines are applied as they are checked, so that a huge one is held once.
  file.readError = readZone(path == STANDARD_INPUT_ARGUMENT ? nullptr : path.c_str(), file.zone,
                            ZoneLines::LeftToApply);
  // After a failed read `check` keeps its initial state; a caller has to look at readError before
  // taking an empty list of findings for a good file.
  if (file.readError == 0) file.check = checkZone(file.zone);
  return file;
}

std::string readFailure(const CheckedFile& file) {
  return readFailure(file.path, file.readError, file.problem);
}

FileFindings findingsOf(CheckedFile&& file) {
  // The values stand in the order of FileFindings' members. The zone is not moved along: it goes
  // when the caller's CheckedFile does.
  return {std::move(file.path),    std::move(file.name),    file.readError,
          std::move(file.problem), file.check.roomsDefined, std::move(file.check.diagnostics)};
}

CheckTotals checkFiles(const Options& options, OutputFile& output, std::ostream& problems,
                       bool color) {
  // Each zone is let go once checked: a world of them is held as findings alone.
  std::vector<FileFindings> files;
  for (const std::string& path : options.files()) files.push_back(findingsOf(checkFile(path)));
  // The pointers are taken only once `files` is full, since a push_back that grows the vector
  // would leave earlier ones dangling.
  std::vector<const FileFindings*> checked;
  for (const FileFindings& file : files) checked.push_back(&file);
  return reportFiles(options, checked, output, problems, color);
}

CheckTotals reportFiles(const Options& options, const std::vector<const FileFindings*>& files,
                        OutputFile& output, std::ostream& problems, bool color) {
  std::ostream& out = output.stream();
  CheckTotals totals;
  const bool sarif = options.format == OutputFormat::Sarif;
  Baseline baseline;
  const bool baselined = !options.baseline.empty();
  // The baseline is read before any file is reported: if that fails, nothing goes to `output`, no
  // new baseline is written, and the totals give status 2.
  if (baselined) {
    std::vector<BaselineEntry> entries;
    if (const std::string problem = readBaseline(options.baseline, entries); !problem.empty()) {
      problems << "zonecheck: " << problem << "\n";
      totals.trouble = true;
      return totals;
    }
    baseline = Baseline(std::move(entries));
  }

  std::vector<SarifFile> sarifFiles;
  std::vector<BaselineEntry> recorded;
  std::vector<std::string> checked;
  for (const FileFindings* found : files) {
    const FileFindings& file = *found;
    ++totals.files;
    if (file.readError != 0) {
      // In its place among the findings, for a reader of both streams.
      out.flush();
      problems << readFailure(file.path, file.readError, file.problem) << std::flush;
      ++totals.unread;
      totals.trouble = true;
      continue;
    }
    checked.push_back(file.name);
    std::vector<Reported> report = selectReported(file.diagnostics, options);
    // Recorded before the accepted warnings are erased below. With --baseline and --write-baseline
    // together, the new baseline thus holds the old warnings that still occur as well as the new
    // ones.
    addEntries(file, report, recorded);
    int accepted = 0;
    if (baselined) {
      // The drop in size is the number accepted: 5 findings before and 2 after make 3 in the
      // baseline. Errors are never offered to accepts(), so no entry can hide one.
      const auto before = report.size();
      report.erase(std::remove_if(report.begin(), report.end(),
                                  [&](const Reported& r) {
                                    return !r.diagnostic->error() &&
                                           baseline.accepts(file.name, *r.diagnostic);
                                  }),
                   report.end());
      accepted = static_cast<int>(before - report.size());
    }
    // Counted after the erase, so accepted warnings reach neither the summary nor the totals. The
    // split follows isError() of the reported finding, whereas the baseline goes by the
    // diagnostic's own error().
    int errors = 0, warnings = 0;
    for (const Reported& reported : report) (reported.isError() ? errors : warnings)++;
    totals.rooms += file.roomsDefined;
    totals.errors += errors;
    totals.warnings += warnings;
    if (sarif) {
      // SARIF is written as one document after the loop, so each report is only gathered here. It
      // is moved from, which is why the counting comes first.
      sarifFiles.push_back(
          {file.path == STANDARD_INPUT_ARGUMENT ? "" : fileUri(file.path), std::move(report)});
      continue;
    }
    for (const Reported& reported : report) {
      // Once the output has failed, the remaining findings are not written, but the loop over the
      // files goes on and the totals stay complete.
      if (!output.good()) break;
      writeText(out, file.name, reported, color);
    }
    if (!options.quiet) {
      // Only the warnings' own file gets the count of accepted ones.
      out << summary(displayText(file.name, Controls::Escape), file.roomsDefined, errors, warnings,
                     baselined ? &accepted : nullptr);
    }
  }

  // The entries that no warning matched, at their lines of the baseline.
  const std::vector<BaselineEntry> stale =
      baselined ? baseline.stale(checked, turnedOff(options)) : std::vector<BaselineEntry>();
  if (sarif) {
    std::vector<SarifNotification> notifications;
    for (const BaselineEntry& entry : stale)
      notifications.push_back({fileUri(options.baseline), entry.line, staleEntryMessage(entry)});
    // Also written when some files could not be read: the document then holds those that were.
    writeSarif(out, sarifFiles, notifications);
  } else {
    for (const BaselineEntry& entry : stale) {
      writeNote(out,
                displayText(options.baseline, Controls::Escape) + ":" + std::to_string(entry.line),
                staleEntryMessage(entry), color);
    }
    // A single file's own summary says it all. For 3 files with 1 unread this one starts "3 files,
    // 1 not read: "; the accepted warnings are not added up, hence the null.
    if (!options.quiet && files.size() > 1) {
      out << summary(
          counted(totals.files, "file") +
              (totals.unread > 0 ? ", " + std::to_string(totals.unread) + " not read" : ""),
          totals.rooms, totals.errors, totals.warnings, nullptr);
    }
  }

  // After any trouble the new baseline is not written: a file that could not be read would be
  // missing its warnings from it.
  if (!options.writeBaseline.empty() && !totals.trouble) {
    OutputFile written(options.writeBaseline);
    written.stream() << baselineText(recorded);
    // A failed write shows only here, and it turns the exit status to 2 even when no file had an
    // error.
    if (const std::string problem = written.finish(); !problem.empty()) {
      problems << "zonecheck: " << problem << "\n";
      totals.trouble = true;
    } else if (!sarif && !options.quiet) {
      // Left out for SARIF, where a line of plain text after the document would spoil it.
      out << displayText(options.writeBaseline, Controls::Escape) << ": "
          << counted(static_cast<int64_t>(recorded.size()), "warning") << " recorded\n";
    }
  }
  return totals;
}

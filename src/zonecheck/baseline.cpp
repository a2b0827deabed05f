// Baselines: the warnings a builder has accepted.
#include "zonecheck/baseline.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "zone/display_text.h"
#include "zone/text_to_int.h"

namespace {

constexpr const char* HEAD =
    "# zonecheck baseline: warnings accepted. zonecheck --baseline FILE reports only the others.\n"
    "# One line each: the zone file, the warning, the room (- for none) and what it names, apart\n"
    "# by TABs. zonecheck --write-baseline FILE writes it anew.\n";
constexpr const char* NO_ROOM = "-";

// The fields of a line apart by TABs.
std::vector<std::string> fieldsOf(const std::string& line) {
  // Empty fields are kept, so a line with three TABs always gives four fields, even when the last,
  // what the warning names, is empty.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Nine digits at most keep the number within int32_t: 999999999 fits, while ten digits might not.
// The test for empty is needed because all_of() is true of an empty text.
bool isRoomNumber(const std::string& text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const std::string BASELINE_TOO_LARGE = "it is larger than " +
                                       std::to_string(MAX_BASELINE_BYTES >> 20) +
                                       " MiB, the most a baseline may hold";

std::string baselineName(const std::string& baselinePath, const std::string& zonePath) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The paths are compared as text, without following links. Run in /w, ./world/town.txt becomes
  // /w/world/town.txt; beside a baseline in /w/world that leaves town.txt, and beside one in
  // /w/saved it gives ../world/town.txt.
  const fs::path zone = fs::absolute(fs::u8path(zonePath), error).lexically_normal();
  const fs::path folder =
      fs::absolute(fs::u8path(baselinePath), error).lexically_normal().parent_path();
  const fs::path relative = zone.lexically_relative(folder);
  // On another drive there is no way from one to the other: the zone's whole path then.
  return (relative.empty() ? zone : relative).generic_u8string();
}

BaselineEntry entryOf(const std::string& fileName, const Diagnostic& diagnostic) {
  // The file name is escaped here, so whoever compares it with a plain name must escape that too,
  // as stale() and otherFiles() do. The line is 0 because equality leaves it out.
  return {displayText(fileName, Controls::Escape), std::string(diagnostic.name()),
          diagnostic.subject.room, diagnostic.subject.what, 0};
}

std::vector<BaselineEntry> entriesOf(const std::string& fileName, const Diagnostic& diagnostic) {
  std::vector<BaselineEntry> entries = {entryOf(fileName, diagnostic)};
  for (const Diagnostic& folded : diagnostic.folded) entries.push_back(entryOf(fileName, folded));
  return entries;
}

std::string baselineText(const std::vector<BaselineEntry>& entries) {
  std::string text = HEAD;
  for (const BaselineEntry& entry : entries) {
    text += entry.file + '\t' + entry.check + '\t' +
            (entry.room < 0 ? std::string(NO_ROOM) : std::to_string(entry.room)) + '\t' +
            entry.what + '\n';
  }
  return text;
}

std::string parseBaseline(const std::string& text, std::vector<BaselineEntry>& entries) {
  int64_t number = 0;
  // A last line without an LF is read like the others, and an LF at the very end starts no further
  // line.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Comments and blank lines count as well, so the number is the one an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // saved with CR LF
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 4 || fields[0].empty() || fields[1].empty() ||
        (fields[2] != NO_ROOM && !isRoomNumber(fields[2]))) {
      return "line " + std::to_string(number) +
             ": not a baseline entry (FILE, WARNING, ROOM and WHAT apart by TABs)";
    }
    const int32_t room = fields[2] == NO_ROOM ? -1 : textToInt(fields[2]);
    // Entries are added to what the caller passes in, and those read before a bad line stay there
    // when an error is returned.
    entries.push_back({fields[0], fields[1], room, fields[3], number});
  }
  return "";
}

// used_ takes its size from entries_, not from the parameter, which has been moved from by then.
// This relies on entries_ being declared before used_ in the class.
Baseline::Baseline(std::vector<BaselineEntry> entries)
    : entries_(std::move(entries)), used_(entries_.size(), false) {}

bool Baseline::accepts(const std::string& fileName, const Diagnostic& diagnostic) {
  // The loop goes on after a miss so that every key it holds is marked. When an accepted exit has
  // a new finding folded into it, the answer is false and the warning is told, yet the exit's own
  // entry does not turn stale.
  bool all = true;
  for (const BaselineEntry& key : entriesOf(fileName, diagnostic)) {
    const auto found = std::find(entries_.begin(), entries_.end(), key);
    if (found == entries_.end()) {
      all = false;
    } else {
      // Still matched, even when the finding is told for what was folded into it.
      used_[static_cast<std::size_t>(found - entries_.begin())] = true;
    }
  }
  return all;
}

std::vector<BaselineEntry> Baseline::stale(const std::vector<std::string>& checkedFiles,
                                           const std::vector<std::string>& turnedOff) const {
  std::vector<BaselineEntry> found;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const BaselineEntry& entry = entries_[i];
    // The marks come from accepts(), so every diagnostic of the run must have gone through it
    // first; before that, each entry counts as unmatched.
    if (used_[i]) continue;
    if (std::find(turnedOff.begin(), turnedOff.end(), entry.check) != turnedOff.end()) continue;
    const bool checked = std::any_of(checkedFiles.begin(), checkedFiles.end(), [&](const auto& f) {
      return displayText(f, Controls::Escape) == entry.file;
    });
    if (checked) found.push_back(entry);
  }
  return found;
}

std::vector<BaselineEntry> Baseline::otherFiles(
    const std::vector<std::string>& checkedFiles) const {
  // Starts as the checked files and grows by each file reported, so one search passes over both.
  // With b.txt checked, entries for a.txt, a.txt and b.txt give only the first.
  std::vector<std::string> named;
  for (const std::string& file : checkedFiles) named.push_back(displayText(file, Controls::Escape));
  std::vector<BaselineEntry> found;
  for (const BaselineEntry& entry : entries_) {
    if (std::find(named.begin(), named.end(), entry.file) != named.end()) continue;
    named.push_back(entry.file);  // each file once
    found.push_back(entry);
  }
  return found;
}

std::string otherFilesMessage(const std::vector<BaselineEntry>& entries) {
  std::string files;
  for (const BaselineEntry& entry : entries) files += (files.empty() ? "" : ", ") + entry.file;
  // The number of entries stands for the number of files, which holds for the list otherFiles()
  // gives.
  return std::string("this baseline names ") + (entries.size() == 1 ? "a file" : "files") +
         " that this run did not check: " + files + " (by " +
         (entries.size() == 1 ? "its path" : "their paths") + " from the baseline's folder)";
}

std::string staleEntryMessage(const BaselineEntry& entry) {
  std::string what = entry.check;
  // A warning about no one room, or one that names nothing, leaves that part out: the brackets
  // then hold just "missing-zone-number".
  if (entry.room >= 0) what += ", room " + std::to_string(entry.room);
  if (!entry.what.empty()) what += ", " + entry.what;
  return "no warning of " + entry.file + " matches this entry (" + what +
         ") any more; the line can be dropped";
}

// Area files in zonecheck.
#include "zonecheck/area_check.h"

#include <algorithm>
#include <fstream>

#include "import/area_format.h"
#include "zone/display_text.h"
#include "zonecheck/options.h"

namespace {

struct IssueCheck {
  ImportIssue issue;
  Check check;
};
constexpr IssueCheck ISSUE_CHECKS[] = {
    {ImportIssue::RoomsDoNotFit, Check::AreaRoomNumbers},
    {ImportIssue::OutsideExit, Check::AreaOutsideExit},
    {ImportIssue::DroppedExit, Check::AreaDroppedExit},
    {ImportIssue::PassedOver, Check::AreaPassedOver},
    {ImportIssue::Renumbered, Check::AreaRenumbered},
    {ImportIssue::LineLimit, Check::AreaLineLimit},
    {ImportIssue::SplitExit, Check::AreaSplitExit},
};

// The first bytes of a file tell an area from a zone.
constexpr std::size_t PEEK_BYTES = 4096;

std::string shown(const std::string& text) { return displayText(text, Controls::Escape); }

int64_t areaLine(const ZonePart& part, int64_t line) {
  if (line < 1 || part.origins.empty()) return line;
  const auto index = static_cast<std::size_t>(
      std::min<int64_t>(line, static_cast<int64_t>(part.origins.size())) - 1);
  return part.origins[index].line;
}

}  // namespace

Check checkOfImportIssue(ImportIssue issue) {
  for (const IssueCheck& row : ISSUE_CHECKS)
    if (row.issue == issue) return row.check;
  return Check::AreaPassedOver;
}

std::vector<Diagnostic> importDiagnostics(const AreaImport& import, int file) {
  std::vector<Diagnostic> diagnostics;
  for (const ImportFinding& finding : import.findings) {
    if (finding.at.file != file) continue;
    Diagnostic diagnostic;
    diagnostic.line = finding.at.line;
    diagnostic.check = checkOfImportIssue(finding.issue);
    diagnostic.message = shown(finding.message);
    diagnostic.subject.what = diagnostic.message;
    for (const ImportNote& note : finding.notes) {
      const std::string elsewhere =
          note.at.file == file ? ""
                               : shown(import.files[static_cast<std::size_t>(note.at.file)]) + ": ";
      diagnostic.notes.push_back({note.at.line, elsewhere + shown(note.message)});
    }
    diagnostics.push_back(std::move(diagnostic));
  }
  return diagnostics;
}

std::string importFailure(const AreaImport& import) {
  if (import.ok()) return "";
  return shown(import.files[static_cast<std::size_t>(import.errorFile)]) + ":" +
         std::to_string(import.error.line) + ": error: " + shown(import.error.message) + "\n";
}

bool isAreaFile(const std::string& path) {
  if (path == STANDARD_INPUT_ARGUMENT) return false;
  std::ifstream file(path, std::ios::binary);
  std::string start(PEEK_BYTES, '\0');
  file.read(&start[0], static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  return looksLikeAreaFile(start, path);
}

void placeOnAreaLines(std::vector<Diagnostic>& diagnostics, const ZonePart& part) {
  for (Diagnostic& diagnostic : diagnostics) {
    diagnostic.line = areaLine(part, diagnostic.line);
    for (Note& note : diagnostic.notes) note.line = areaLine(part, note.line);
    placeOnAreaLines(diagnostic.folded, part);
  }
}

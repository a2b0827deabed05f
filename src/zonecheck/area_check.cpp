// Area files in zonecheck.
#include "zonecheck/area_check.h"

#include <algorithm>
#include <iterator>

#include "import/area_file.h"
#include "import/area_format.h"
#include "platform/text_reader.h"
#include "zone/display_text.h"
#include "zone/text_to_int.h"
#include "zonecheck/options.h"

namespace {

struct IssueCheck {
  ImportIssue issue;
  Check check;
};
// Each import issue and the check that reports it. An issue without a row here is reported as
// AreaPassedOver by checkOfImportIssue().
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `message` with the zone lines it names ("first on line 12", "lines 19–63") made the area lines
// they came from; "past line 1000", the emulator's last line, stays as it is.
std::string onAreaLines(const std::string& message, const ZonePart& part) {
  std::string text;
  std::size_t at = 0;
  while (at < message.size()) {
    const std::size_t word = message.find("line", at);
    if (word == std::string::npos) break;
    std::size_t next = word + 4;
    if (next < message.size() && message[next] == 's') ++next;
    // The test for word >= 5 keeps word - 5 from wrapping round when the message opens with
    // "line".
    const bool past = word >= 5 && message.compare(word - 5, 5, "past ") == 0;
    if (next >= message.size() || message[next] != ' ' || past) {
      text.append(message, at, next - at);
      at = next;
      continue;
    }
    text.append(message, at, next + 1 - at);
    at = next + 1;
    // A number, or several apart by ", " or "–".
    for (;;) {
      std::size_t end = at;
      while (end < message.size() && isDigit(message[end])) ++end;
      // No digit here, as in "line ends": the outer loop goes on from this place and copies the
      // text as it is.
      if (end == at) break;
      text += std::to_string(areaLine(part, readInt(message.substr(at, end - at)).value));
      at = end;
      const std::string dash = "–";
      if (message.compare(at, dash.size(), dash) == 0 && at + dash.size() < message.size() &&
          isDigit(message[at + dash.size()])) {
        text += dash;
        at += dash.size();
      } else if (message.compare(at, 2, ", ") == 0 && at + 2 < message.size() &&
                 isDigit(message[at + 2])) {
        text += ", ";
        at += 2;
      } else {
        break;
      }
    }
  }
  return text + message.substr(std::min(at, message.size()));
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
    // The whole message serves as the subject, which entryOf() puts into the baseline key: an
    // accepted import finding matches only while its message stays the same.
    diagnostic.subject.what = diagnostic.message;
    for (const ImportNote& note : finding.notes) {
      // A note on another file stands at the finding's line, naming its own place.
      if (note.at.file == file) {
        diagnostic.notes.push_back({note.at.line, shown(note.message)});
      } else {
        // A note holds a line but no file, so the other file's name and line go into its text, as
        // in "other.wld:12: message".
        diagnostic.notes.push_back(
            {finding.at.line, shown(import.files[static_cast<std::size_t>(note.at.file)]) + ":" +
                                  std::to_string(note.at.line) + ": " + shown(note.message)});
      }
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
  TextReader file;
  std::string start(PEEK_BYTES, '\0');
  // The buffer is cut to the bytes read, so that its zero filling is not taken for content. A file
  // that does not open leaves no bytes, and its path alone decides.
  start.resize(file.open(path.c_str()) ? file.readRaw(&start[0], start.size()) : 0);
  return looksLikeAreaFile(start, path);
}

void placeOnAreaLines(std::vector<Diagnostic>& diagnostics, const ZonePart& part) {
  for (Diagnostic& diagnostic : diagnostics) {
    diagnostic.line = areaLine(part, diagnostic.line);
    diagnostic.message = onAreaLines(diagnostic.message, part);
    for (Note& note : diagnostic.notes) {
      note.line = areaLine(part, note.line);
      note.message = onAreaLines(note.message, part);
    }
    placeOnAreaLines(diagnostic.folded, part);
  }
}

// Imports the area file `file.path` and checks the zone it gives.
void checkAreaFile(CheckedFile& file) {
  AreaSource source{file.name, {}};
  if (file.readError = readAreaFile(file.path.c_str(), source.bytes); file.readError != 0) return;
  // One source goes in, so file 0 is the only file that a finding below can name.
  const AreaImport import = importAreas({std::move(source)}, ImportSettings{});
  if (!import.ok()) {
    file.readError = AREA_NOT_IMPORTED;
    file.problem = importFailure(import);
    return;
  }
  file.imported = import.parts.front();
  file.zone = zoneOfBytes(file.imported.text);
  file.check = checkZone(file.zone);
  // This has to come before the import's findings are added: those already stand at area lines and
  // would be moved a second time.
  placeOnAreaLines(file.check.diagnostics, file.imported);
  // The import's warning tells the cut at line 1000 already, with the layout that made it cut
  // description text alone.
  const bool cutTold =
      std::any_of(import.findings.begin(), import.findings.end(),
                  [](const ImportFinding& f) { return f.issue == ImportIssue::LineLimit; });
  if (cutTold) {
    auto& found = file.check.diagnostics;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const Diagnostic& d) { return d.check == Check::PastLineLimit; }),
                found.end());
  }
  std::vector<Diagnostic> diagnostics = importDiagnostics(import, 0);
  // The zone's findings are moved out of file.check.diagnostics, which holds only emptied elements
  // until the next statement replaces it.
  diagnostics.insert(diagnostics.end(), std::make_move_iterator(file.check.diagnostics.begin()),
                     std::make_move_iterator(file.check.diagnostics.end()));
  file.check.diagnostics = std::move(diagnostics);
}

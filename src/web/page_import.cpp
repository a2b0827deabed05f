// An area file dropped on the web page, imported as zoneimport imports it: the zone's bytes
// and the import's report, for the page to walk, edit and check the zone. Exported from
// zonecheck's module, which links the importer already.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "import/area_format.h"
#include "import/area_import.h"
#include "zonecheck/area_check.h"
#include "zonecheck/options.h"
#include "zonecheck/report.h"

namespace {

// The latest import's zone, and its report as JSON text.
std::string& importedZone() {
  static std::string zone;
  return zone;
}
std::string& importReport() {
  static std::string report;
  return report;
}

// The zone line that stands for area line `line`: the first that came from it, else the last
// that came from before it, so that a finding on a passed-over line still leads near it.
int64_t zoneLineOf(const ZonePart& part, int64_t line) {
  int64_t before = 1;
  for (std::size_t i = 0; i < part.origins.size(); ++i) {
    const auto zoneLine = static_cast<int64_t>(i) + 1;
    if (part.origins[i].line == line) return zoneLine;
    if (part.origins[i].line < line) before = zoneLine;
  }
  return before;
}

// A finding of the import for the page's list: its area line, the zone line for it, its kind
// and its text as zoneimport reports it.
nlohmann::json findingOf(const ZonePart& part, int64_t line, const char* kind,
                         const std::string& text) {
  return {{"line", line}, {"zoneLine", zoneLineOf(part, line)}, {"kind", kind}, {"text", text}};
}

std::string importJson(const std::string& name, const std::string& bytes) {
  nlohmann::json report = {{"area", looksLikeAreaFile(bytes, name)}};
  if (!report["area"]) return report.dump();
  const AreaImport import = importAreas({{name, bytes}}, ImportSettings{});
  if (!import.ok()) {
    std::string error = importFailure(import);
    if (!error.empty() && error.back() == '\n') error.pop_back();
    report["error"] = error;
    return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  const ZonePart& part = import.parts.front();
  const std::vector<Diagnostic> diagnostics = importDiagnostics(import, 0);
  nlohmann::json findings = nlohmann::json::array();
  int errors = 0, warnings = 0;
  for (const Reported& reported : selectReported(diagnostics, Options{})) {
    const Diagnostic& diagnostic = *reported.diagnostic;
    (reported.isError() ? errors : warnings)++;
    // As page.js shows the server's findings: a warning with its name.
    const std::string named =
        reported.isError() ? "" : " [-W" + std::string(diagnostic.name()) + "]";
    findings.push_back(findingOf(part, diagnostic.line, reported.isError() ? "error" : "warning",
                                 diagnostic.message + named));
    for (const Note& note : diagnostic.notes)
      findings.push_back(findingOf(part, note.line, "note", note.message));
  }
  report["findings"] = findings;
  report["rooms"] = part.rooms;
  report["exits"] = part.exits;
  report["doors"] = part.doors;
  report["errors"] = errors;
  report["warnings"] = warnings;
  // An error leaves the zone unfit, as zoneimport then writes none.
  if (errors == 0) importedZone() = part.text;
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Imports `bytes` (`size` of them), the file named `name` (`nameSize` bytes), if it is an area
// file by zonecheck's reading of it. Gives back the report as JSON text (NUL-terminated):
// {"area": false} for a zone file; {"area": true, "error": "town.wld:3: error: ..."} for an area
// that does not import; else {"area": true, "findings": [{line, zoneLine, kind, text}], "rooms",
// "exits", "doors", "errors", "warnings"}, and, without errors, the zone in
// zonecheckImportedZone(). Both stay valid until the next call.
extern "C" const char* zonecheckImportArea(const char* name, std::size_t nameSize,
                                           const char* bytes, std::size_t size) {
  importedZone().clear();
  importReport() = importJson(std::string(name, nameSize), std::string(bytes, size));
  return importReport().c_str();
}

extern "C" const char* zonecheckImportedZone() { return importedZone().data(); }
extern "C" std::size_t zonecheckImportedZoneSize() { return importedZone().size(); }

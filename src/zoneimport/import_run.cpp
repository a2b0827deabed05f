// One run of zoneimport.
#include "zoneimport/import_run.h"

#include <cstdlib>

#include "cli/program_messages.h"
#include "import/area_file.h"
#include "platform/program_info.h"
#include "zone/display_text.h"
#include "zonecheck/area_check.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/output_file.h"
#include "zonecheck/report.h"
#include "zonecheck/sarif.h"

namespace {

// File names may hold control characters, which must not reach the terminal as they are.
std::string shown(const std::string& text) { return displayText(text, Controls::Escape); }

// "zone.txt: 12 rooms, 30 exits and 4 doors from town.wld, 0 errors, 2 warnings".
std::string summary(const std::string& zone, const ZonePart& part, const AreaImport& import,
                    int errors, int warnings) {
  std::string from;
  // Three files a, b and c give "a, b and c": nothing before the first, a comma before the second
  // (2 is not 3), and " and " before the last (3 is 3). Two files give "a and b".
  for (std::size_t i = 0; i < import.files.size(); ++i)
    from += (i == 0 ? "" : i + 1 == import.files.size() ? " and " : ", ") + shown(import.files[i]);
  return shown(zone) + ": " + counted(part.rooms, "room") + ", " + counted(part.exits, "exit") +
         " and " + counted(part.doors, "door") + " from " + from + ", " + counted(errors, "error") +
         ", " + counted(warnings, "warning") + "\n";
}

// Writes the zone parts; gives back 0, or 2 after a failed write.
int writeParts(const ImportOptions& options, const AreaImport& import,
               StandardStream& standardOutput, std::ostream& errors) {
  // Stops at the first part that fails; the parts of a split zone written before it stay in place.
  for (const ZonePart& part : import.parts) {
    // A split zone goes to files even without -o. runImport makes the same test to choose where
    // the findings go; the two must agree, or zone and findings would mix in one stream.
    const bool toStandardOutput = options.output.empty() && !options.settings.split;
    OutputFile output(toStandardOutput ? "" : part.name, standardOutput);
    output.stream() << part.text;
    if (const std::string problem = output.finish(); !problem.empty()) {
      errors << IMPORTER_NAME << ": " << problem << "\n";
      return 2;
    }
  }
  return 0;
}

// The files a run writes, as named.
std::vector<std::string> outputsOf(const ImportOptions& options, const AreaImport& import) {
  // Stays empty when the zone goes to standard output, and runImport then has no name to compare
  // with its inputs.
  std::vector<std::string> outputs;
  if (!options.output.empty() && !options.settings.split) outputs.push_back(options.output);
  if (options.settings.split)
    for (const ZonePart& part : import.parts) outputs.push_back(part.name);
  return outputs;
}

}  // namespace

// Works in steps that each may end the run: read all areas, import them together, compare output
// with input names, report the findings, write the zone. Writing comes last, so that trouble in an
// earlier step leaves the files on disk as they were.
int runImport(const ImportOptions& options, StandardStream& standardOutput, std::ostream& errors) {
  std::vector<AreaSource> sources;
  for (const std::string& path : options.areas) {
    AreaSource source;
    source.name = path == "-" ? "<stdin>" : path;
    const bool standardInput = path == "-";
    // A null path asks readAreaFile for standard input; "<stdin>" is just the name that findings
    // show.
    if (const int error = readAreaFile(standardInput ? nullptr : path.c_str(), source.bytes);
        error != 0) {
      errors << readErrorText(IMPORTER_NAME, standardInput ? "standard input" : path,
                              areaReadError(error));
      return 2;
    }
    sources.push_back(std::move(source));
  }
  const AreaImport import = importAreas(sources, options.settings);
  if (!import.ok()) {
    errors << importFailure(import);
    return 2;
  }
  // Has to wait for the import, as the names of a split zone's parts are known only from its
  // result.
  for (const std::string& output : outputsOf(options, import)) {
    if (const std::string input = inputOverwrittenBy(output, options.areas); !input.empty()) {
      errors << usageErrorText(IMPORTER_NAME, "-o " + output + " would write over " + input +
                                                  ", which this run reads; name another file");
      return USAGE_ERROR_STATUS;
    }
  }

  // The findings go where the zone does not.
  const bool zoneToStandardOutput = options.output.empty() && !options.settings.split;
  std::ostream& out = zoneToStandardOutput ? errors : standardOutput.stream();
  const ColorMode mode = options.report.color;
  // always colours standard error too. The other modes do not when the findings go there, since
  // the terminal test is about standard output.
  const bool color =
      mode == ColorMode::Always ||
      (!zoneToStandardOutput &&
       wantsColor(mode, standardOutputIsTerminal(), std::getenv("NO_COLOR"), std::getenv("TERM")));
  std::vector<std::vector<Diagnostic>> diagnostics;
  std::vector<SarifFile> sarif;
  int errorCount = 0, warningCount = 0;
  for (std::size_t i = 0; i < import.files.size(); ++i)
    diagnostics.push_back(importDiagnostics(import, static_cast<int>(i)));
  // diagnostics, import.files and options.areas share the index `i`, so they must keep the order
  // of the command line.
  for (std::size_t i = 0; i < import.files.size(); ++i) {
    std::vector<Reported> report = selectReported(diagnostics[i], options.report);
    // Counts what selectReported let through, over all areas: one error in one area stops the
    // whole zone from being written.
    for (const Reported& reported : report) (reported.isError() ? errorCount : warningCount)++;
    if (options.report.format == OutputFormat::Sarif) {
      // SARIF is one log for the whole run, so the reports are gathered here and written after the
      // loop. Standard input has no file to point to and gets an empty URI.
      sarif.push_back(
          {options.areas[i] == "-" ? "" : fileUri(options.areas[i]), std::move(report)});
      continue;
    }
    for (const Reported& reported : report) writeText(out, import.files[i], reported, color);
  }
  if (options.report.format == OutputFormat::Sarif) {
    writeSarif(out, sarif, {});
  } else if (!options.report.quiet) {
    // The counts are those of the whole import, so every part of a split zone shows the same
    // errors and warnings beside its own rooms, exits and doors.
    for (const ZonePart& part : import.parts)
      out << summary(zoneToStandardOutput ? "<stdout>" : part.name, part, import, errorCount,
                     warningCount);
  }
  // Sends the findings on their way before the zone is written, so they are not held back by a
  // failed write.
  out.flush();
  // Must stay before writeParts: this is what keeps the old -o file when an error is found.
  if (errorCount > 0) return 1;
  return writeParts(options, import, standardOutput, errors);
}

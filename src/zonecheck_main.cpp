// zonecheck: reads a zone file as the emulator does and reports everything it would pass over,
// draws the zone's map, compares two versions of a zone, or watches zones for saves.
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help_text.h"
#include "cli/program_messages.h"
#include "lsp/stdio_server.h"
#include "platform/key_press.h"
#include "platform/program_entry.h"
#include "platform/program_info.h"
#include "platform/stream_output.h"
#include "zonecheck/check_files.h"
#include "zonecheck/map_output.h"
#include "zonecheck/options.h"
#include "zonecheck/output_file.h"
#include "zonecheck/watch.h"
#include "zonecheck/zone_diff.h"
#include "zonecheck/zone_text.h"

namespace {

constexpr const char* USAGE =
    "Usage: zonecheck [OPTION]... [FILE]...   (zone.txt by default; - reads stdin)\n"
    "       zonecheck --diff OLD NEW | --textconv FILE | --lsp\n"
    "Checks zone files the way QuorBuilder Emulator reads them, and reports every\n"
    "line it would not understand or pass over, broken and one-way exits and rooms\n"
    "no exit reaches, as FILE:LINE: error: and warning: lines, and a summary. An\n"
    "area file (.wld, .are) is imported as zoneimport does and checked at its lines.\n"
    "\n"
    "  --svg, --dot, --layout  write the zone's map instead: SVG for a browser,\n"
    "                          Graphviz DOT, or each room's cell, one a line\n"
    "  --format=FORMAT         write the findings as text (the default) or sarif\n"
    "  --color[=WHEN]          colour the text: auto (the default), always, never\n"
    "  --quiet                 report errors only, without the summary lines\n"
    "  -o, --output=FILE       write to FILE, put in place whole once written\n"
    "  --watch                 check again each time a file is saved, until Ctrl-C\n"
    "  --baseline=FILE         leave out the warnings that FILE accepts\n"
    "  --write-baseline=FILE   record the warnings reported in FILE\n"
    "  --diff                  tell what changed from zone OLD to zone NEW\n"
    "  --textconv              write the zone FILE room by room, for git diff\n"
    "  --lsp                   serve the Language Server Protocol, for an editor\n"
    "  -WNAME, -Wno-NAME       turn the warning NAME on or off; -Wall, -w: all\n"
    "  -Werror, --werror       make every warning an error; -Werror=NAME one,\n"
    "                          -Wno-error=NAME keeps NAME a warning\n"
    "  -h, --help[=warnings]   show this help, or the warnings and errors by name\n"
    "  -V, --version           show the version and exit\n"
    "  --                      end the options, so that a file named -x is checked\n"
    "A long option may be shortened while it stays unambiguous: --vers.\n"
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when a file cannot be read,\n"
    "the output cannot be written or the options are wrong; a map, 0 once written;\n"
    "--diff, 1 when the zones differ; --watch, 130 at Ctrl-C. See man zonecheck.\n";

constexpr const char* WARNINGS_HEAD = "Warnings (NAME for -W; each warning ends in [-WNAME]):\n";

constexpr const char* ERRORS_HEAD =
    "\n"
    "Errors, which the emulator never loads; no option turns them off (their names\n"
    "are their SARIF rule ids):\n";

// The options, or with --help=warnings the table of warnings and errors.
void writeUsage(std::ostream& out, bool warnings) {
  if (!warnings) {
    out << USAGE;
    return;
  }
  const auto list = [&](bool errors) {
    for (const CheckInfo& info : CHECKS) {
      if (info.error == errors) out << helpEntry(info.name, info.summary, 24);
    }
  };
  out << WARNINGS_HEAD;
  list(false);
  out << ERRORS_HEAD;
  list(true);
}

int usageError(const std::string& problem) {
  std::cerr << usageErrorText(CHECKER_NAME, problem);
  return USAGE_ERROR_STATUS;
}

// Puts the output in place, and gives back the exit status: `status`, or 2 after a failed write.
// A run in trouble (a zone or the baseline unread) leaves the file of -o as it was: what it
// wrote is not the whole answer, and an empty one would hide the last good report or text.
int finish(OutputFile& output, int status) {
  if (status == 2 && !output.toStandardOutput()) return status;
  const std::string problem = output.finish();
  if (problem.empty()) return status;
  std::cerr << "zonecheck: " << problem << "\n";
  return 2;
}

// "" unless -o or --write-baseline names a file that the run reads: the zone, or the baseline.
std::string outputOverInput(const Options& options) {
  if (options.help || options.version) return "";  // they write to standard output alone
  std::vector<std::string> inputs = options.files();
  if (!options.baseline.empty()) inputs.push_back(options.baseline);
  const struct {
    const char* option;
    const std::string& file;
    bool mayRenewBaseline;  // writing a baseline anew over the one it reads is meant
  } outputs[] = {{"-o", options.output, false}, {"--write-baseline", options.writeBaseline, true}};
  for (const auto& output : outputs) {
    if (const std::string input = inputOverwrittenBy(output.file, inputs);
        !input.empty() && !(output.mayRenewBaseline && input == options.baseline))
      return std::string(output.option) + " " + output.file + " would write over " + input +
             ", which this run reads; name another file";
  }
  return "";
}

int run(const std::vector<std::string>& commandLine) {
  Options options;
  const std::vector<std::string_view> arguments(commandLine.begin(), commandLine.end());
  if (const std::string problem = parseOptions(arguments, options); !problem.empty())
    return usageError(problem);
  if (options.lsp && !options.help && !options.version) return runLanguageServer();
  if (const std::string problem = outputOverInput(options); !problem.empty())
    return usageError(problem);
  StandardStream standardOutput;
  // The watch opens its -o file anew for each check, after it has set up Ctrl-C.
  OutputFile output(options.help || options.version || options.watch ? "" : options.output,
                    standardOutput);
  std::ostream& out = output.stream();
  if (options.help) {
    writeUsage(out, options.helpWarnings);
    return finish(output, 0);
  }
  if (options.version) {
    out << "zonecheck (QuorBuilder Emulator) " << PROGRAM_VERSION << "\n";
    return finish(output, 0);
  }
  if (options.watch) return watchFiles(options, standardOutput);
  if (options.textconv) return finish(output, writeTextconv(options.path, out, std::cerr));
  if (options.diff) return finish(output, writeDiff(options, out, std::cerr));
  if (options.drawsMap()) {
    const CheckedFile file = checkFile(options.path);
    if (file.readError != 0) {
      std::cerr << readFailure(file);
      return 2;
    }
    writeMap(options, file, out);
    return finish(output, 0);
  }
  const bool color = options.color != ColorMode::Never && output.toStandardOutput() &&
                     wantsColor(options.color, standardOutputIsTerminal(), std::getenv("NO_COLOR"),
                                std::getenv("TERM"));
  return finish(output, checkFiles(options, output, std::cerr, color).status());
}

}  // namespace

int programMain(const std::vector<std::string>& commandLine) {
  int status = 2;
  try {
    status = run(commandLine);
  } catch (const std::bad_alloc&) {
    // What was printed before still goes out.
    std::cout.flush();
    std::cerr << "zonecheck: out of memory\n";
  }
  holdOwnConsoleWindow();
  return status;
}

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

// The last line is the heading of the list of warnings, which writeUsage writes straight after
// this text from CHECKS. Keep it last, and add no warning's name by hand here.
constexpr const char* USAGE_HEAD =
    "Usage: zonecheck [OPTION]... [FILE]...\n"
    "       zonecheck --diff OLD NEW\n"
    "       zonecheck --textconv FILE\n"
    "Checks zone files (zone.txt by default; - reads standard input) the way\n"
    "QuorBuilder Emulator reads them, and reports every line it would not understand\n"
    "or would pass over, broken and one-way exits, and rooms that no exit reaches,\n"
    "as FILE:LINE: error: ... and FILE:LINE: warning: ... lines, then a summary line\n"
    "for each file, and with several files one for all. An area file (CircleMUD's\n"
    ".wld, ROM's, Merc's or Smaug's .are) is imported as zoneimport imports it, and\n"
    "checked, drawn and compared at its own lines.\n"
    "\n"
    "Options (a long option may be shortened while it stays unambiguous: --vers):\n"
    "  --svg                 write the zone's map as SVG instead, for a browser:\n"
    "                          zonecheck --svg > map.svg\n"
    "  --layout              write each room's cell on the map instead, one a line:\n"
    "                          ROOM, X, Y and LEVEL apart by TABs; east, north and\n"
    "                          up count up\n"
    "  --dot                 write the zone's map in Graphviz DOT instead:\n"
    "                          zonecheck --dot | neato -n2 -Tsvg > map.svg\n"
    "  --format=FORMAT       write the findings as text (the default) or as sarif,\n"
    "                          the SARIF 2.1.0 log that editors and code-scanning\n"
    "                          services read\n"
    "  --color[=WHEN]        colour the text: auto (the default) colours a terminal\n"
    "                          only, and not when NO_COLOR is set; always (--color\n"
    "                          alone); never\n"
    "  --quiet               report errors only, without the summary line\n"
    "  -o, --output=FILE     write to FILE instead of standard output; FILE is put\n"
    "                          in place whole once written\n"
    "  --watch               check again each time a file is saved, until Ctrl-C;\n"
    "                          with --svg, --dot or --layout, draw the map into its\n"
    "                          -o FILE again\n"
    "  --baseline=FILE       leave out the warnings that FILE accepts, and note its\n"
    "                          entries that match none any more\n"
    "  --write-baseline=FILE\n"
    "                        record the warnings reported in FILE, for --baseline\n"
    "                          to accept\n"
    "  --diff                tell what changed from zone OLD to zone NEW: rooms,\n"
    "                          names, descriptions, exits, doors and findings\n"
    "  --textconv            write the zone FILE room by room, for git diff to show\n"
    "  --lsp                 serve the Language Server Protocol on standard input\n"
    "                          and output, for an editor, instead of checking FILE\n"
    "  -WNAME, -Wno-NAME     turn the warning NAME on or off; all are on at first\n"
    "  -Wall, -w             turn every warning on, or off\n"
    "  -Werror, --werror     make every warning an error\n"
    "  -Werror=NAME          make the warning NAME an error\n"
    "  -Wno-error=NAME       keep the warning NAME a warning under -Werror\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "  --                    end the options, so that a file named -x can be checked\n"
    "\n"
    "Warnings (NAME for -W; each warning ends in [-WNAME]):\n";

// The empty line first parts this from the warnings above it; the last line is again a heading,
// for the errors that writeUsage lists next.
constexpr const char* USAGE_ERRORS =
    "\n"
    "Errors, which the emulator never loads; no option turns them off (their names\n"
    "are their SARIF rule ids):\n";

// Scripts rely on these statuses, so a change to what run, finish or programMain gives back has to
// be told here too.
constexpr const char* USAGE_TAIL =
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when a file cannot be read, the\n"
    "output cannot be written, memory runs out, or the options are wrong: the worst\n"
    "of the files. With --svg, --dot or --layout, 0 once the map is written: the\n"
    "findings are not looked at. With --diff, 0 when the zones are the same, 1 when\n"
    "they differ, 2 on trouble. --watch ends with 130 on Ctrl-C.\n";

// Goes through CHECKS twice, first for the warnings and then for the errors, so a check added to
// that table shows in the help without an edit here. Within each list the order is the table's
// own.
void writeUsage(std::ostream& out) {
  const auto list = [&](bool errors) {
    for (const CheckInfo& info : CHECKS) {
      if (info.error == errors) out << helpEntry(info.name, info.summary, 24);
    }
  };
  out << USAGE_HEAD;
  list(false);
  out << USAGE_ERRORS;
  list(true);
  out << USAGE_TAIL;
}

// Says the problem and gives back the status in one, so that run can leave with `return
// usageError(...)`. Both of its calls come before the OutputFile is made: a wrong command line
// leaves the -o file alone.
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
  // An empty string means success. A failed write outweighs what the check found: with status 1
  // (errors found) and a full disk, the run ends with 2, since the report that would explain the 1
  // did not arrive whole.
  if (problem.empty()) return status;
  std::cerr << "zonecheck: " << problem << "\n";
  return 2;
}

// "" unless -o or --write-baseline names a file that the run reads: the zone, or the baseline.
std::string outputOverInput(const Options& options) {
  if (options.help || options.version) return "";  // they write to standard output alone
  // A copy, so that the baseline can be added for the comparison without becoming a file to check.
  std::vector<std::string> inputs = options.files();
  if (!options.baseline.empty()) inputs.push_back(options.baseline);
  // `file` is a reference into `options`, so the table copies no name and must not outlive this
  // call.
  const struct {
    const char* option;
    const std::string& file;
    bool mayRenewBaseline;  // writing a baseline anew over the one it reads is meant
  } outputs[] = {{"-o", options.output, false}, {"--write-baseline", options.writeBaseline, true}};
  for (const auto& output : outputs) {
    // With --baseline=b.txt and --write-baseline=b.txt the input found is b.txt, which is the
    // baseline, and the second row lets it pass. With -o b.txt the first row refuses it, as a
    // report would take the place of the accepted warnings. A --write-baseline that names a
    // checked zone is refused as well.
    if (const std::string input = inputOverwrittenBy(output.file, inputs);
        !input.empty() && !(output.mayRenewBaseline && input == options.baseline))
      return std::string(output.option) + " " + output.file + " would write over " + input +
             ", which this run reads; name another file";
  }
  return "";
}

// Picks one mode and gives back the exit status. The tests run from top to bottom and the first
// that holds wins, so their order is part of the behaviour: --help and --version come before the
// modes that read files, and --watch before the modes that write once.
int run(const std::vector<std::string>& commandLine) {
  Options options;
  // The views point into the strings of `commandLine`, which the caller keeps until run returns.
  const std::vector<std::string_view> arguments(commandLine.begin(), commandLine.end());
  if (const std::string problem = parseOptions(arguments, options); !problem.empty())
    return usageError(problem);
  // The server takes over standard input and output, so it starts before any stream is set up
  // here. --help beside --lsp still shows the help.
  if (options.lsp && !options.help && !options.version) return runLanguageServer();
  // Asked before the OutputFile exists, so that a refused run has touched neither the input nor
  // the output.
  if (const std::string problem = outputOverInput(options); !problem.empty())
    return usageError(problem);
  // Declared before `output`, which is built on it: locals are destroyed in reverse order, so the
  // stream outlives its user.
  StandardStream standardOutput;
  // An empty name stands for standard output. `--help -o map.svg` therefore shows the help and
  // leaves map.svg as it was.
  OutputFile output(options.help || options.version ? "" : options.output, standardOutput);
  std::ostream& out = output.stream();
  if (options.help) {
    writeUsage(out);
    return finish(output, 0);
  }
  if (options.version) {
    out << "zonecheck (QuorBuilder Emulator) " << PROGRAM_VERSION << "\n";
    return finish(output, 0);
  }
  // Watching writes again and again, so it gets the standard stream itself instead of `output`,
  // and its status is given back without a call of finish.
  if (options.watch) return watchFiles(options, standardOutput);
  if (options.textconv) return finish(output, writeTextconv(options.path, out, std::cerr));
  // Status 1 means that the zones differ, which is a full answer, so finish puts the -o file in
  // place; 2 leaves the old one.
  if (options.diff) return finish(output, writeDiff(options, out, std::cerr));
  if (options.drawsMap()) {
    const CheckedFile file = checkFile(options.path);
    // Leaves without finish, so an unread zone does not replace the last good map with an empty
    // one.
    if (file.readError != 0) {
      std::cerr << readFailure(file);
      return 2;
    }
    writeMap(options, file, out);
    // The status is 0 even for a zone with errors: a drawn map is all that was asked for.
    return finish(output, 0);
  }
  // Even --color=always does not colour an -o file, as the second condition fails first. The
  // terminal and the environment are looked at for standard output alone.
  const bool color = options.color != ColorMode::Never && output.toStandardOutput() &&
                     wantsColor(options.color, standardOutputIsTerminal(), std::getenv("NO_COLOR"),
                                std::getenv("TERM"));
  // The worst status of the files goes through finish, which decides whether the report is put in
  // place.
  return finish(output, checkFiles(options, output, std::cerr, color).status());
}

}  // namespace

int programMain(const std::vector<std::string>& commandLine) {
  // Stays 2 when memory runs out, because run then gives nothing back.
  int status = 2;
  try {
    status = run(commandLine);
  } catch (const std::bad_alloc&) {
    // What was printed before still goes out.
    std::cout.flush();
    // A literal goes to the stream as it is; building a std::string here could ask for the memory
    // that has just run out.
    std::cerr << "zonecheck: out of memory\n";
  }
  // Reached after a normal run and after the message above, so it comes once all output is out.
  holdOwnConsoleWindow();
  return status;
}

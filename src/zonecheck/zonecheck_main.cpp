// zonecheck: reads a zone file as the emulator does and reports everything it would pass over,
// or draws the zone's map.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "cli/help_text.h"
#include "cli/program_messages.h"
#include "platform/key_press.h"
#include "platform/program_arguments.h"
#include "shell/shell_state.h"
#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zonecheck/console_output.h"
#include "zonecheck/display_text.h"
#include "zonecheck/grid_layout.h"
#include "zonecheck/options.h"
#include "zonecheck/report.h"
#include "zonecheck/sarif.h"
#include "zonecheck/svg_map.h"
#include "zonecheck/zone_check.h"
#include "zonecheck/zone_map.h"

namespace {

// Turns one zone file into a report, an SVG or DOT map or a list of grid cells, or answers with
// help or the version. `run` parses the options, reads the zone, resets the rooms, checks, and
// then picks one kind of output. What goes to standard output is closed by Output::finish, which
// has the last word on the exit status. runAndHold wraps `run` to set up the console, catch
// exhausted memory and hold the window at the end.
constexpr const char* USAGE_HEAD =
    "Usage: zonecheck [OPTION]... [FILE]\n"
    "Checks a zone file (zone.txt by default; - reads standard input) the way\n"
    "QuorBuilder Emulator reads it, and reports every line it would not understand\n"
    "or would pass over, broken and one-way exits, and rooms that no exit reaches,\n"
    "as FILE:LINE: error: ... and FILE:LINE: warning: ... lines, then a summary.\n"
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

constexpr const char* USAGE_ERRORS =
    "\n"
    "Errors, which the emulator never loads; no option turns them off (their names\n"
    "are their SARIF rule ids):\n";

// These statuses are promises that the code below keeps: `run` passes 0 or 1 to Output::finish,
// which replaces it with 2 when a write failed.
constexpr const char* USAGE_TAIL =
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be read,\n"
    "standard output cannot be written, memory runs out, or the options are wrong.\n"
    "With --svg, --dot or --layout, 0 once the map is written: the findings are not\n"
    "looked at.\n";

void writeUsage(std::ostream& out) {
  // Goes through CHECKS once for the warnings and once for the errors, so a check added to that
  // table appears under the right heading without an edit to the usage text.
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

// Gives back the status so that `run` can return the call directly. The message goes to standard
// error, which leaves standard output empty.
int usageError(const std::string& problem) {
  std::cerr << usageErrorText("zonecheck", problem);
  return USAGE_ERROR_STATUS;
}

// Only an "s" is added, so `what` must be a noun with a regular plural: 1 gives "1 error", 0 gives
// "0 errors".
std::string counted(int count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// More than a question on Windows, where it also switches the console's mode. There, true means
// that the escape sequences will be shown, and a console that refuses the mode counts as no
// terminal.
bool standardOutputIsTerminal() {
#ifdef _WIN32
  if (!_isatty(_fileno(stdout))) return false;
  // The console shows the colours' escape sequences only once it is asked to.
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  // The new flag is added to the mode just read, so the console's other output settings stay as
  // they were.
  DWORD mode = 0;
  return GetConsoleMode(console, &mode) &&
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#else
  return isatty(STDOUT_FILENO) == 1;
#endif
}

// Standard output, watched for a failed write: once one fails, its error is kept and nothing
// more is written.
class Output {
 public:
  // Writing through this stream records nothing by itself; a failure is noticed at the next call
  // of good() or finish().
  std::ostream& stream() { return std::cout; }
  // False once a write has failed.
  bool good() {
    // Only the first failure is kept. EIO stands in when errno is 0, because an `error_` of 0
    // means that no write has failed.
    if (error_ == 0 && !std::cout) error_ = errno != 0 ? errno : EIO;
    return error_ == 0;
  }
  // Flushes, and gives back the exit status: `status`, or 2 after a failed write.
  int finish(int status) {
    if (good()) {
      // Cleared so that a value left by some earlier call is not given as the reason for a failed
      // flush.
      errno = 0;
      std::cout.flush();
      // Short output can sit in a buffer until now, so a full disk may first show here. good()
      // picks up a failed stream flush, and fflush then pushes out what C's own buffer holds.
      if (good() && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
    }
    if (error_ == 0) return status;
    std::cerr << writeErrorText("zonecheck", error_);
    return 2;
  }

 private:
  int error_ = 0;
};

int run(const std::vector<std::string>& commandLine) {
  Options options;
  const std::vector<std::string_view> arguments(commandLine.begin(), commandLine.end());
  // Tested before help and version, so a wrong option beside --help is still a usage error.
  if (const std::string problem = parseOptions(arguments, options); !problem.empty())
    return usageError(problem);
  Output output;
  std::ostream& out = output.stream();
  if (options.help) {
    writeUsage(out);
    return output.finish(0);
  }
  if (options.version) {
    out << "zonecheck (QuorBuilder Emulator) " << PROGRAM_VERSION << "\n";
    return output.finish(0);
  }

  ZoneFile file;
  const std::string fileName = options.fileName();
  // All the lines are kept, so that the rooms past the emulator's last line can be named.
  const int error =
      readZoneOnce(options.readsStandardInput() ? nullptr : options.path.c_str(), file, SIZE_MAX);
  // Nothing has been written to `out` yet, so this returns without output.finish().
  if (error != 0) {
    std::cerr << readErrorText("zonecheck",
                               options.readsStandardInput() ? "standard input" : options.path,
                               error);
    return 2;
  }
  resetRooms();
  const ZoneCheck check = checkZone(file);

  // The maps draw the layout that the checks judged.
  if (options.svg || options.layout) {
    // The flags are tested in the order svg, layout, dot, and the first one set decides the
    // output.
    const GridLayout& layout = check.layout;
    if (options.svg) {
      writeSvgMap(out, check, layout, "Zone " + std::to_string(zoneNumber) + " (" + fileName + ")");
    } else {
      for (int32_t r = 0; r < MAX_ROOMS; ++r) {
        // Rooms without a place on the grid get no line, and their `cell` entry is not read.
        if (!layout.placed[r]) continue;
        const GridCell& cell = layout.cell[r];
        out << r << '\t' << cell.x << '\t' << cell.y << '\t' << cell.level << '\n';
      }
    }
    // The status is 0 whatever the check found, since errors are counted only further down.
    return output.finish(0);
  }
  if (options.dot) {
    writeZoneMap(out, check, check.layout,
                 "Zone " + std::to_string(zoneNumber) + " (" + fileName + ")");
    return output.finish(0);
  }

  // Errors are counted on the selected report and not on the raw diagnostics, so the options have
  // their say in the exit status.
  const std::vector<Reported> report = selectReported(check.diagnostics, options);
  int errors = 0, warnings = 0;
  // The conditional picks the counter itself, which is then incremented: three findings of which
  // two are errors end as errors 2, warnings 1.
  for (const Reported& reported : report) (reported.isError() ? errors : warnings)++;
  if (options.format == OutputFormat::Sarif) {
    writeSarif(out, options.readsStandardInput() ? "" : fileUri(options.path), report);
  } else {
    // With ColorMode::Never the terminal is not even asked, which leaves the mode of a Windows
    // console untouched.
    const bool color = options.color != ColorMode::Never &&
                       wantsColor(options.color, standardOutputIsTerminal(),
                                  std::getenv("NO_COLOR"), std::getenv("TERM"));
    for (const Reported& reported : report) {
      // After a failed write the remaining findings could not be shown either; finish() below
      // tells the reason.
      if (!output.good()) break;
      writeText(out, fileName, reported, color);
    }
    // Gives, for example, "zone.txt: 12 rooms defined, 1 error, 0 warnings". SARIF output gets no
    // such line, which would break its JSON.
    if (!options.quiet) {
      out << displayText(fileName, Controls::Escape) << ": " << counted(check.roomsDefined, "room")
          << " defined, " << counted(errors, "error") << ", " << counted(warnings, "warning")
          << "\n";
    }
  }
  return output.finish(errors > 0 ? 1 : 0);
}

}  // namespace

namespace {

int runAndHold(const std::vector<std::string>& commandLine) {
  showUtf8OnConsole();
  // Stays 2 when `run` is cut short by bad_alloc, the status that the usage text gives for
  // exhausted memory.
  int status = 2;
  try {
    status = run(commandLine);
  } catch (const std::bad_alloc&) {
    // What was printed before still goes out.
    std::cout.flush();
    // A plain literal, so that the message needs no string to be built while memory is short.
    std::cerr << "zonecheck: out of memory\n";
  }
  holdOwnConsoleWindow();
  return status;
}

}  // namespace

#ifdef _WIN32
// The command line as the system holds it, so that a path outside the code page opens.
int wmain(int argc, wchar_t** argv) { return runAndHold(utf8Arguments(argc, argv)); }
#else
// Leaves out the program's own name, so that `commandLine` starts with the first argument.
int main(int argc, char** argv) { return runAndHold({argv + 1, argv + argc}); }
#endif

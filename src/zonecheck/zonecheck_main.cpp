// zonecheck: reads a zone file as the emulator does and reports everything it would pass over,
// or draws the zone's map.
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "shell/shell_state.h"
#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zonecheck/zone_check.h"
#include "zonecheck/zone_map.h"

namespace {

constexpr const char* USAGE =
    "Usage: zonecheck [OPTION]... [FILE]\n"
    "Checks a zone file (zone.txt by default) the way QuorBuilder Emulator reads it, and\n"
    "reports every line it would not understand or would pass over, broken and one-way exits,\n"
    "and rooms that no exit reaches.\n"
    "\n"
    "  --dot      write the zone's map in Graphviz DOT instead: zonecheck --dot | dot -Tsvg\n"
    "  --quiet    report errors only\n"
    "  --werror   count warnings as errors\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be read or the\n"
    "options are wrong.\n";

struct Options {
  std::string path = ZONE_FILE_NAME;
  bool dot = false, quiet = false, werror = false;
};

int usageError(const std::string& problem) {
  std::cerr << "zonecheck: " << problem << "\nTry 'zonecheck --help'.\n";
  return 2;
}

std::string counted(int count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool pathGiven = false, optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--help") {
      std::cout << USAGE;
      return 0;
    } else if (!optionsEnded && arg == "--version") {
      std::cout << "zonecheck (QuorBuilder Emulator) " << PROGRAM_VERSION << "\n";
      return 0;
    } else if (!optionsEnded && arg == "--dot") {
      options.dot = true;
    } else if (!optionsEnded && arg == "--quiet") {
      options.quiet = true;
    } else if (!optionsEnded && arg == "--werror") {
      options.werror = true;
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option '" + std::string(arg) + "'");
    } else if (pathGiven) {
      return usageError("more than one file given");
    } else {
      options.path = arg;
      pathGiven = true;
    }
  }

  ZoneFile file;
  int error = countZoneFile(options.path.c_str(), file);
  if (error == 0) error = readZoneLines(options.path.c_str(), file);
  if (error != 0) {
    std::cerr << "zonecheck: cannot read " << options.path << ": " << std::strerror(error) << "\n";
    return 2;
  }
  resetRooms();
  const ZoneCheck check = checkZone(file);

  if (options.dot) {
    writeZoneMap(std::cout, check,
                 "Zone " + std::to_string(zoneNumber) + " (" + options.path + ")");
    std::cout.flush();
    return std::cout ? 0 : 2;
  }

  int errors = 0, warnings = 0;
  for (const Diagnostic& diagnostic : check.diagnostics) {
    const bool isError = diagnostic.error || options.werror;
    (isError ? errors : warnings)++;
    if (options.quiet && !isError) continue;
    std::cout << options.path;
    if (diagnostic.line > 0) std::cout << ":" << diagnostic.line;
    std::cout << ": " << (isError ? "error" : "warning") << ": " << diagnostic.message << "\n";
  }
  if (!options.quiet) {
    std::cout << options.path << ": " << counted(check.roomsDefined, "room") << " defined, "
              << counted(errors, "error") << ", " << counted(warnings, "warning") << "\n";
  }
  std::cout.flush();
  if (!std::cout) return 2;
  return errors > 0 ? 1 : 0;
}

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

#include "lsp/stdio_server.h"
#include "map/dot_map.h"
#include "map/grid.h"
#include "map/map_model.h"
#include "map/svg_map.h"
#include "platform/key_press.h"
#include "platform/program_entry.h"
#include "platform/program_info.h"
#include "platform/stream_output.h"
#include "zone/display_text.h"
#include "zone/room_table.h"
#include "zone/zone.h"
#include "zonecheck/options.h"
#include "zonecheck/report.h"
#include "zonecheck/sarif.h"
#include "zonecheck/zone_check.h"

namespace {

constexpr const char* USAGE_HEAD =
    "Usage: zonecheck [OPTION]... [FILE]\n"
    "Checks a zone file (zone.txt by default; - reads standard input) the way QuorBuilder\n"
    "Emulator reads it, and reports every line it would not understand or would pass over,\n"
    "broken and one-way exits, and rooms that no exit reaches, as FILE:LINE: error: ... and\n"
    "FILE:LINE: warning: ... lines, then a summary line.\n"
    "\n"
    "Options:\n"
    "  --svg                 write the zone's map as SVG instead, for a browser to open:\n"
    "                          zonecheck --svg > map.svg\n"
    "  --layout              write each room's cell on the map instead, one room a line:\n"
    "                          ROOM, X, Y and LEVEL apart by TABs; east, north and up count up\n"
    "  --dot                 write the zone's map in Graphviz DOT instead:\n"
    "                          zonecheck --dot | neato -n2 -Tsvg > map.svg\n"
    "  --format=FORMAT       write the findings as text (the default) or as sarif, the\n"
    "                          SARIF 2.1.0 log that editors and code-scanning services read\n"
    "  --color[=WHEN]        colour the text: auto (the default) colours a terminal only, and\n"
    "                          not when NO_COLOR is set; always (--color alone); never\n"
    "  --quiet               report errors only, without the summary line\n"
    "  --lsp                 serve the Language Server Protocol on standard input and\n"
    "                          output, for an editor, instead of checking FILE\n"
    "  -WNAME, -Wno-NAME     turn the warning NAME on or off; every warning is on at first\n"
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
    "Errors, which the emulator never loads; no option turns them off (their names are\n"
    "their SARIF rule ids):\n";

constexpr const char* USAGE_TAIL =
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be read, standard\n"
    "output cannot be written, memory runs out, or the options are wrong. With --svg, --dot\n"
    "or --layout, 0 once the map is written: the findings are not looked at.\n";

void writeUsage(std::ostream& out) {
  const auto list = [&](bool errors) {
    for (const CheckInfo& info : CHECKS) {
      if (info.error != errors) continue;
      std::string name(info.name);
      name.resize(std::max<std::size_t>(name.size() + 2, 22), ' ');
      out << "  " << name << info.summary << "\n";
    }
  };
  out << USAGE_HEAD;
  list(false);
  out << USAGE_ERRORS;
  list(true);
  out << USAGE_TAIL;
}

int usageError(const std::string& problem) {
  std::cerr << "zonecheck: " << problem << "\nTry 'zonecheck --help'.\n";
  return 2;
}

std::string counted(int count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Flushes standard output, and gives back the exit status: `status`, or 2 after a failed write.
int finish(StandardStream& output, int status) {
  const int error = output.finish();
  if (error == 0) return status;
  std::cerr << "zonecheck: cannot write standard output: " << std::strerror(error) << "\n";
  return 2;
}

int run(const std::vector<std::string>& commandLine) {
  Options options;
  const std::vector<std::string_view> arguments(commandLine.begin(), commandLine.end());
  if (const std::string problem = parseOptions(arguments, options); !problem.empty())
    return usageError(problem);
  if (options.lsp && !options.help && !options.version) return runLanguageServer();
  StandardStream output;
  std::ostream& out = output.stream();
  if (options.help) {
    writeUsage(out);
    return finish(output, 0);
  }
  if (options.version) {
    out << "zonecheck (QuorBuilder Emulator) " << PROGRAM_VERSION << "\n";
    return finish(output, 0);
  }

  Zone zone;
  const std::string fileName = options.fileName();
  // All the lines are kept, so that the rooms past the emulator's last line can be named.
  const int error = readZone(options.readsStandardInput() ? nullptr : options.path.c_str(), zone);
  if (error != 0) {
    std::cerr << "zonecheck: cannot read "
              << (options.readsStandardInput() ? "standard input" : options.path) << ": "
              << std::strerror(error) << "\n";
    return 2;
  }
  const ZoneCheck check = checkZone(zone);

  // The maps draw the layout that the checks judged.
  const GridLayout& layout = check.layout;
  const std::string mapTitle = "Zone " + std::to_string(zone.zoneNumber) + " (" + fileName + ")";
  if (options.svg || options.layout) {
    if (options.svg) {
      writeSvgMap(out, buildMapModel(zone.rooms, layout, {check.reached, check.cutAtLineLimit}),
                  mapTitle);
    } else {
      for (int32_t r = 0; r < MAX_ROOMS; ++r) {
        if (!layout.placed[r]) continue;
        const GridCell& cell = layout.cell[r];
        out << r << '\t' << cell.x << '\t' << cell.y << '\t' << cell.level << '\n';
      }
    }
    return finish(output, 0);
  }
  if (options.dot) {
    writeDotMap(out, buildMapModel(zone.rooms, layout, {check.reached, check.cutAtLineLimit}),
                zone.zoneNumber, mapTitle);
    return finish(output, 0);
  }

  const std::vector<Reported> report = selectReported(check.diagnostics, options);
  int errors = 0, warnings = 0;
  for (const Reported& reported : report) (reported.isError() ? errors : warnings)++;
  if (options.format == OutputFormat::Sarif) {
    writeSarif(out, options.readsStandardInput() ? "" : fileUri(options.path), report);
  } else {
    const bool color = options.color != ColorMode::Never &&
                       wantsColor(options.color, standardOutputIsTerminal(),
                                  std::getenv("NO_COLOR"), std::getenv("TERM"));
    for (const Reported& reported : report) {
      if (!output.good()) break;
      writeText(out, fileName, reported, color);
    }
    if (!options.quiet) {
      out << displayText(fileName, Controls::Escape) << ": " << counted(check.roomsDefined, "room")
          << " defined, " << counted(errors, "error") << ", " << counted(warnings, "warning")
          << "\n";
    }
  }
  return finish(output, errors > 0 ? 1 : 0);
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

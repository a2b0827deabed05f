// zoneimport: reads the rooms of area files (CircleMUD's .wld, ROM's, Merc's and Smaug's .are)
// into one zone file for the emulator, and reports what does not fit, as zonecheck reports.
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help_text.h"
#include "cli/program_messages.h"
#include "platform/key_press.h"
#include "platform/program_entry.h"
#include "platform/program_info.h"
#include "platform/stream_output.h"
#include "zonecheck/area_check.h"
#include "zonecheck/checks.h"
#include "zoneimport/import_options.h"
#include "zoneimport/import_run.h"

namespace {

// Ends with the heading of the warnings, which writeUsage lists right after it, so that line has
// to stay last. An option told here needs its row in LONG_OPTIONS or its branch in
// parseImportOptions, and the other way round.
constexpr const char* USAGE_HEAD =
    "Usage: zoneimport [OPTION]... AREA... [-o ZONE_FILE]\n"
    "Reads the rooms of area files into one zone file for QuorBuilder Emulator:\n"
    "CircleMUD, tbaMUD and their heirs' .wld files, and the #ROOMS of ROM, Merc and\n"
    "Smaug .are files (- reads standard input). Each room becomes its Name, its\n"
    "Description lines, its Sector and its exits and doors; what a zone file cannot\n"
    "hold is reported once, at its line, as zonecheck reports: FILE:LINE: warning:\n"
    "... lines, then a summary line for each zone written.\n"
    "\n"
    "Options (a long option may be shortened while it stays unambiguous: --spl):\n"
    "  -o, --output=FILE     write the zone to FILE instead of standard output; FILE\n"
    "                          is put in place whole once written, and left as it\n"
    "                          was when the import fails\n"
    "  --from=FORMAT         read every AREA as wld, rom or smaug, whatever its\n"
    "                          content says\n"
    "  --number=HOW          number the rooms by offset (vnum minus a base, the\n"
    "                          first vnum rounded down to a hundred) or by index (in\n"
    "                          vnum order from 0); offset where every room then fits\n"
    "                          0 to 199 and the zone's lines, index otherwise\n"
    "  --base=N              number the rooms as vnum minus N\n"
    "  --split               write a zone for every 200 rooms, ZONE_FILE-1.txt,\n"
    "                          ZONE_FILE-2.txt, ... (zone-1.txt, ... without -o)\n"
    "  --sector-numbers      write each sector's number, not its shared name\n"
    "  --keep-outside        write an exit to a room outside the areas with its\n"
    "                          vnum, not as -1\n"
    "  --description-lines=N\n"
    "                        keep the first N lines of each description\n"
    "  --format=FORMAT       write the findings as text (the default) or as sarif\n"
    "  --color[=WHEN]        colour the findings: auto (the default) colours a\n"
    "                          terminal only; always (--color alone); never\n"
    "  --quiet               report errors only, without the summary line\n"
    "  -WNAME, -Wno-NAME     turn the warning NAME on or off; all are on at first\n"
    "  -Wall, -w             turn every warning on, or off\n"
    "  -Werror, --werror     make every warning an error\n"
    "  -Werror=NAME          make the warning NAME an error\n"
    "  -Wno-error=NAME       keep the warning NAME a warning under -Werror\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "  --                    end the options, so that a file named -x can be read\n"
    "\n"
    "Warnings (NAME for -W; each warning ends in [-WNAME]):\n";

// Begins with an empty line to part it from the list of warnings. The errors are told in words
// here, as writeUsage leaves them out of its list.
constexpr const char* USAGE_TAIL =
    "\n"
    "Errors: more rooms than a zone holds (area-room-numbers), which --split\n"
    "mends; and an area that cannot be read, told at its line.\n"
    "\n"
    "The findings go to standard error while the zone goes to standard output, and\n"
    "to standard output when it goes to a file.\n"
    "\n"
    "Exit status: 0 once the zone is written; 1 with errors, when nothing is\n"
    "written; 2 when a file cannot be read or imported, the output cannot be\n"
    "written, memory runs out, or the options are wrong.\n";

// The warnings that the import gives: those of zonecheck's checks named for areas.
void writeUsage(std::ostream& out) {
  out << USAGE_HEAD;
  for (const CheckInfo& info : CHECKS) {
    // CHECKS holds zonecheck's checks too, most of which would mean nothing to an import;
    // isImportCheck picks the ones to show. An import warning added to that table appears here
    // without an edit.
    if (!info.error && isImportCheck(info.check)) out << helpEntry(info.name, info.summary, 24);
  }
  out << USAGE_TAIL;
}

// Reads the command line, then either shows the help or version or runs the import. Both ways
// write through the one StandardStream made here, and both end by finishing it, because a write
// may fail as late as that.
int run(const std::vector<std::string>& commandLine) {
  ImportOptions options;
  // Views into `commandLine`, which outlives this call; ImportOptions keeps its area and output
  // names as strings of its own.
  const std::vector<std::string_view> arguments(commandLine.begin(), commandLine.end());
  // A wrong option wins over --help: `zoneimport --help --number=random` gives the message and not
  // the help, as the parser stops at the first problem.
  if (const std::string problem = parseImportOptions(arguments, options); !problem.empty()) {
    std::cerr << usageErrorText(IMPORTER_NAME, problem);
    return USAGE_ERROR_STATUS;
  }
  StandardStream standardOutput;
  // Must come before runImport, since the parser lets --help and --version through without an
  // area.
  if (options.help || options.version) {
    std::ostream& out = standardOutput.stream();
    // With both options given, the help is shown and the version is not.
    if (options.help) {
      writeUsage(out);
    } else {
      out << IMPORTER_NAME << " (" << PROGRAM_TITLE << ") " << PROGRAM_VERSION << "\n";
    }
    // Help sent to a full disk or a closed pipe must not end with 0, so the result of the last
    // write is asked for.
    if (const int error = standardOutput.finish(); error != 0) {
      std::cerr << writeErrorText(IMPORTER_NAME, error);
      return 2;
    }
    return 0;
  }
  // Kept for now and not given back at once: until standard output is finished, nobody knows
  // whether the zone or the findings written there arrived.
  const int status = runImport(options, standardOutput, std::cerr);
  // An error here replaces the status of the run, even a 1 for errors found. A run that imported
  // well but could not write its output thus ends with 2, as the help says.
  if (const int error = standardOutput.finish(); error != 0) {
    std::cerr << writeErrorText(IMPORTER_NAME, error);
    return 2;
  }
  return status;
}

}  // namespace

// Turns running out of memory into a message and a status, where an exception leaving the program
// would end it without either. Other exceptions are not caught here.
int programMain(const std::vector<std::string>& commandLine) {
  // The value for the case that run throws std::bad_alloc; a normal return overwrites it.
  int status = 2;
  try {
    status = run(commandLine);
  } catch (const std::bad_alloc&) {
    // Text still held by std::cout goes out first, so that it comes before the message on standard
    // error.
    std::cout.flush();
    std::cerr << IMPORTER_NAME << ": out of memory\n";
  }
  // Stands after the try block so that both ways out pass it, with the messages already written.
  holdOwnConsoleWindow();
  return status;
}

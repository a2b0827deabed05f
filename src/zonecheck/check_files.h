// Checking the zone files named on the command line: each read and checked in turn, its
// findings reported with a summary, one summary for all of them, and the baselines applied
// and written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "import/area_import.h"
#include "zone/zone.h"
#include "zonecheck/options.h"
#include "zonecheck/output_file.h"
#include "zonecheck/zone_check.h"

// What CheckedFile::readError holds for an area file that could not be imported.
constexpr int AREA_NOT_IMPORTED = -3;

// A zone file read and checked.
struct CheckedFile {
  std::string path;   // as named; "-" for standard input
  std::string name;   // as the findings name it: "<stdin>" for standard input
  int readError = 0;  // the errno of a read that failed, or 0
  // An area file that could not be imported: the error at its line, ready to print; readError
  // is then AREA_NOT_IMPORTED.
  std::string problem;
  // An area file imported: the zone it gives, whose lines stand for the area's, as checked.
  ZonePart imported;
  Zone zone;
  ZoneCheck check;
};

// Reads the file `path` (standard input for "-") and checks it; an area file is imported first,
// its import's findings coming first, and every finding stands at its area line. All its lines are
// kept, so that the rooms past the emulator's last line can be named.
CheckedFile checkFile(const std::string& path);
// "zonecheck: cannot read zone.txt: No such file or directory" and its line end, for a file
// whose read failed.
std::string readFailure(const CheckedFile& file);

// What the report needs of a file checked: its findings, without its zone.
struct FileFindings {
  std::string path, name;  // as in CheckedFile
  int readError = 0;
  std::string problem;
  int roomsDefined = 0;
  std::vector<Diagnostic> diagnostics;
};
// The findings of `file`, taken from it.
FileFindings findingsOf(CheckedFile&& file);

// What a check of several files found, for the summaries and the exit status.
struct CheckTotals {
  int files = 0, unread = 0, rooms = 0, errors = 0, warnings = 0;
  bool trouble = false;  // a file or the baseline could not be read, or a write failed

  // 0 without errors, 1 with errors, 2 after trouble: the worst of the files.
  int status() const { return trouble ? 2 : errors > 0 ? 1 : 0; }
};

// Checks the files of `options` and writes their findings to `out` in the form the options
// ask for; the problems of files that cannot be read go to `problems`, each on a line of its
// own after "zonecheck: ". Leaves out the warnings of --baseline, and records the warnings of
// each file checked in the file of --write-baseline.
CheckTotals checkFiles(const Options& options, OutputFile& output, std::ostream& problems,
                       bool color);
// The same for files checked already, one for each of the options' files, in their order.
CheckTotals reportFiles(const Options& options, const std::vector<const FileFindings*>& files,
                        OutputFile& output, std::ostream& problems, bool color);

// zonecheck's findings as it reports them: each diagnostic with the severity the options give
// it, and the text form that GCC and Clang write.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "zonecheck/options.h"
#include "zonecheck/zone_check.h"

struct Reported {
  const Diagnostic* diagnostic;
  Severity severity;  // never Off

  bool isError() const { return severity != Severity::Warning; }
};

// The diagnostics that `options` reports, in order, with their severities. --quiet leaves the
// warnings out. A diagnostic turned off gives way to those folded into it that are on.
std::vector<Reported> selectReported(const std::vector<Diagnostic>& diagnostics,
                                     const Options& options);

// One diagnostic as GCC and Clang write them, then its notes:
//   zone.txt:11: warning: one-way exit: ... [-Wone-way-exit]
//   zone.txt:3: note: ...
// In colour, the location is bold, error red, warning magenta and note cyan.
void writeText(std::ostream& out, const std::string& fileName, const Reported& reported,
               bool color);

// A note of zonecheck's own at `location` ("baseline.txt:4"), as the notes of a diagnostic are
// written.
void writeNote(std::ostream& out, const std::string& location, const std::string& message,
               bool color);

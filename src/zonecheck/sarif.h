// zonecheck's findings as SARIF 2.1.0, the log format that editors and code-scanning services
// read.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "zonecheck/report.h"

// The whole report as one SARIF 2.1.0 log: a rule for each check, a result for each diagnostic
// with its notes as related locations. `fileUri` names the file, or is empty for standard input.
void writeSarif(std::ostream& out, const std::string& fileUri, const std::vector<Reported>& report);

// One zone file's findings, in a log of several.
struct SarifFile {
  std::string uri;  // empty for standard input
  std::vector<Reported> report;
};
// A note on how the run went rather than on a zone, such as a baseline entry that matches no
// warning: the file and line it stands at.
struct SarifNotification {
  std::string uri;
  int64_t line;
  std::string message;
};
// The reports of several files as one run of one log, the notes as the run's invocation's
// notifications.
void writeSarif(std::ostream& out, const std::vector<SarifFile>& files,
                const std::vector<SarifNotification>& notifications);

// A file URI for `path`, made absolute: "file:///home/me/zone%20one.txt".
std::string fileUri(const std::string& path);

// A JSON string: quotes, backslashes and control bytes escaped.
std::string jsonString(std::string_view text);

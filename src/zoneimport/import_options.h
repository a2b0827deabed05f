// zoneimport's command line: the area files, how their rooms become a zone, and how the
// findings are reported (the warnings' options as zonecheck takes them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/area_import.h"
#include "zonecheck/options.h"

struct ImportOptions {
  std::vector<std::string> areas;  // the area files, in order
  std::string output;              // -o FILE, or "" for standard output
  ImportSettings settings;
  Options report;  // the warnings' options, --color, --format and --quiet
  bool help = false, version = false;
};

// Reads the arguments that follow the program's name into `options`; gives back "" or what is
// wrong with them, for a usage message.
std::string parseImportOptions(const std::vector<std::string_view>& arguments,
                               ImportOptions& options);

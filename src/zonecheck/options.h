// zonecheck's command line: the options read from the arguments, and what they make of each
// check's findings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/program_info.h"
#include "zonecheck/checks.h"

enum class ColorMode { Auto, Always, Never };
enum class OutputFormat { Text, Sarif };

// How a check's findings are reported.
enum class Severity {
  Off,       // a warning turned off: not reported at all
  Warning,   // a warning
  Promoted,  // a warning made an error by -Werror or -Werror=name
  Error,     // an error, which no option changes
};

// The file name that stands for standard input, and the name diagnostics give it then.
constexpr std::string_view STANDARD_INPUT_ARGUMENT = "-";
constexpr std::string_view STANDARD_INPUT_NAME = "<stdin>";

struct Options {
  std::string path = ZONE_FILE_NAME;  // the first file named
  std::vector<std::string> paths;     // every file named, in order; none: zone.txt alone
  bool help = false, version = false;
  bool dot = false, svg = false, layout = false, quiet = false;
  bool lsp = false;  // serve the language server protocol on standard input and output
  ColorMode color = ColorMode::Auto;
  OutputFormat format = OutputFormat::Text;
  // --diff OLD NEW, --textconv FILE, --watch FILE...: what zonecheck does with the files.
  bool diff = false, textconv = false, watch = false;
  std::string output;         // -o FILE: the file that takes standard output's place, or ""
  std::string baseline;       // --baseline FILE: the warnings accepted, or ""
  std::string writeBaseline;  // --write-baseline FILE: where today's warnings are recorded

  // The files to read: those named, or zone.txt.
  std::vector<std::string> files() const {
    return paths.empty() ? std::vector<std::string>{path} : paths;
  }
  bool drawsMap() const { return svg || layout || dot; }

  bool readsStandardInput() const { return path == STANDARD_INPUT_ARGUMENT; }
  // The name the diagnostics give the first file.
  std::string fileName() const { return nameOfFile(path); }
  // The name the diagnostics give the file `path`.
  static std::string nameOfFile(const std::string& file) {
    return file == STANDARD_INPUT_ARGUMENT ? std::string(STANDARD_INPUT_NAME) : file;
  }
  Severity severityOf(Check check) const;

  // What -W, -Wno-, -Werror= and -Wno-error= set for each warning; -Werror for all of them.
  bool enabled[CHECK_COUNT];
  enum class Promotion { Default, Error, NotError } promotion[CHECK_COUNT];
  bool warningsAreErrors = false;

  Options();
};

// Reads the arguments that follow the program's name into `options`. Gives back an empty
// string, or what was wrong with them, for a usage message.
std::string parseOptions(const std::vector<std::string_view>& arguments, Options& options);

// Whether `argument` is one of the options that set the warnings: -w, -Wall, -WNAME, -Wno-NAME,
// -Werror, -Werror=NAME, -Wno-error=NAME.
bool isWarningOption(std::string_view argument);
// Applies such an option to `options`; gives back "" or what is wrong with it.
std::string readWarningOption(std::string_view argument, Options& options);

// Whether text goes out in colour: `auto` colours a terminal only, and not when the NO_COLOR
// environment variable is set to anything but an empty string, or TERM is "dumb". The two
// variables are null when unset.
bool wantsColor(ColorMode mode, bool isTerminal, const char* noColor, const char* term);

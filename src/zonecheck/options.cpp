// zonecheck's options.
#include "zonecheck/options.h"

#include <cstring>

#include "cli/long_options.h"
#include "zonecheck/suggestion.h"

namespace {

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end: "-W" does not start with "-Werror=".
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The warning named `name` (not an error), or null.
const CheckInfo* findWarning(std::string_view name) {
  const CheckInfo* info = findCheck(name);
  return info != nullptr && !info->error ? info : nullptr;
}

// "unknown warning '-Wone-way-exits'; did you mean '-Wone-way-exit'?"; for an error's name,
// that no option changes it.
std::string unknownWarning(std::string_view argument, std::string_view name) {
  // findWarning gives null both for a name that no check has and for an error's name, so the name
  // is looked up again here to tell the two apart.
  if (const CheckInfo* info = findCheck(name); info != nullptr && info->error) {
    return "'" + std::string(argument) + "': " + std::string(name) +
           " is an error, not a warning; no option changes it";
  }
  // Only warnings are candidates, so the suggestion is a name that the same option would accept.
  std::vector<std::string_view> warnings;
  for (const CheckInfo& info : CHECKS)
    if (!info.error) warnings.push_back(info.name);
  std::string problem = "unknown warning '" + std::string(argument) + "'";
  if (const std::string meant = closestName(name, warnings); !meant.empty()) {
    // `name` must be the tail of `argument`: what stands before it is kept, so
    // "-Wno-one-way-exits" is answered with "-Wno-one-way-exit" and not with the bare name.
    problem += "; did you mean '" + std::string(argument.substr(0, argument.size() - name.size())) +
               meant + "'?";
  }
  return problem;
}

// Every long option; each may be shortened while it stays unambiguous.
const std::vector<LongOption> LONG_OPTIONS = {
    {"help", LongOption::Value::None},
    {"version", LongOption::Value::None},
    {"svg", LongOption::Value::None},
    {"layout", LongOption::Value::None},
    {"dot", LongOption::Value::None},
    {"format", LongOption::Value::Required, "text or sarif"},
    {"color", LongOption::Value::Optional},
    {"quiet", LongOption::Value::None},
    {"werror", LongOption::Value::None},
    {"diff", LongOption::Value::None},
    {"textconv", LongOption::Value::None},
    {"watch", LongOption::Value::None},
    {"output", LongOption::Value::Required, "a file name"},
    {"baseline", LongOption::Value::Required, "a file name"},
    {"write-baseline", LongOption::Value::Required, "a file name"},
    {"lsp", LongOption::Value::None},
};

// The options that say what zonecheck does with its files, and those that name a file of
// their own.
struct ModeOption {
  std::string_view name;
  bool Options::*set;
};
// The names here and in FILE_OPTIONS must be spelled as in LONG_OPTIONS, since applyLongOption
// compares them with the name it finds there. An option that stands in LONG_OPTIONS alone would be
// accepted and set nothing.
constexpr ModeOption MODE_OPTIONS[] = {
    {"diff", &Options::diff},
    {"textconv", &Options::textconv},
    {"watch", &Options::watch},
};
struct FileOption {
  std::string_view name;
  std::string Options::*set;
};
constexpr FileOption FILE_OPTIONS[] = {
    {"output", &Options::output},
    {"baseline", &Options::baseline},
    {"write-baseline", &Options::writeBaseline},
};

// Sets what the long option read as `match` asks for; gives back what is wrong with its value.
std::string applyLongOption(const LongOptionMatch& match, Options& options) {
  // The name comes from the table and not from the argument, so a shortened option compares equal
  // to its full name. The index may be used only when the match has no problem, which parseOptions
  // tests first.
  const std::string_view name = LONG_OPTIONS[match.index].name;
  const std::string_view value = match.value;
  if (name == "help") options.help = true;
  if (name == "version") options.version = true;
  if (name == "svg") options.svg = true;
  if (name == "layout") options.layout = true;
  if (name == "dot") options.dot = true;
  if (name == "quiet") options.quiet = true;
  if (name == "lsp") options.lsp = true;
  if (name == "werror") options.warningsAreErrors = true;
  for (const ModeOption& mode : MODE_OPTIONS) {
    if (name == mode.name) options.*mode.set = true;
  }
  for (const FileOption& file : FILE_OPTIONS) {
    if (name != file.name) continue;
    // An empty name is refused because checkFilesAndModes takes an empty field for an option that
    // was not given.
    if (value.empty()) return "option '--" + std::string(name) + "' needs a file name";
    options.*file.set = std::string(value);
  }
  if (name == "format") {
    if (value == "text") {
      // Set even though it may be the default: a later --format=text takes back an earlier
      // --format=sarif, and the conflicts are judged only by the last one.
      options.format = OutputFormat::Text;
    } else if (value == "sarif") {
      options.format = OutputFormat::Sarif;
    } else {
      return "--format takes text or sarif, not '" + std::string(value) + "'";
    }
  }
  if (name == "color") {
    // --color without a value means always; auto has to be asked for by name.
    const std::string_view when = match.hasValue ? value : "always";
    if (when == "auto") {
      options.color = ColorMode::Auto;
    } else if (when == "always") {
      options.color = ColorMode::Always;
    } else if (when == "never") {
      options.color = ColorMode::Never;
    } else {
      return "--color takes auto, always or never, not '" + std::string(when) + "'";
    }
  }
  return "";
}

// -o FILE or -oFILE, --output's letter; gives back what is wrong.
std::string readOutputLetter(const std::vector<std::string_view>& arguments, std::size_t& i,
                             Options& options) {
  // The caller has made sure that the argument starts with "-o", so two characters can be dropped:
  // "-omap.svg" leaves "map.svg".
  std::string_view value = arguments[i].substr(2);
  // Advancing the caller's index keeps the file name from being read again as a path. The next
  // argument is taken whatever it looks like, so "-o -w" names a file "-w".
  if (value.empty() && i + 1 < arguments.size()) value = arguments[++i];
  if (value.empty()) return "option '-o' needs a file name";
  options.output = std::string(value);
  return "";
}

// What the files and the modes allow together; "" when they agree.
std::string checkFilesAndModes(const Options& options) {
  const std::size_t files = options.files().size();
  // Each bool counts as 0 or 1, so --diff with --watch adds up to 2. The messages below rely on
  // this test coming first: with --diff and --textconv never both set, naming one of them is
  // enough.
  if (options.diff + options.textconv + options.watch > 1)
    return "--diff, --textconv and --watch exclude each other";
  if (options.diff && files != 2) return "--diff takes two files, OLD and NEW";
  if (options.textconv && files != 1) return "--textconv takes one file";
  if ((options.diff || options.textconv) &&
      (options.drawsMap() || options.format != OutputFormat::Text))
    return std::string(options.diff ? "--diff" : "--textconv") +
           " writes text of its own, without --svg, --layout, --dot or --format";
  if (options.drawsMap() && files != 1) return "the maps (--svg, --layout, --dot) take one file";
  const bool baselines = !options.baseline.empty() || !options.writeBaseline.empty();
  if (baselines && (options.diff || options.textconv || options.drawsMap()))
    return "--baseline and --write-baseline go with checking, not with --diff, --textconv or "
           "the maps";
  // A second reader would find standard input already used up, so "-" given twice is refused, for
  // --diff too.
  std::size_t standardInputs = 0;
  for (const std::string& file : options.files())
    standardInputs += file == STANDARD_INPUT_ARGUMENT ? 1 : 0;
  if (standardInputs > 1) return "standard input (-) can be read once only";
  if (options.watch && standardInputs > 0) return "--watch cannot watch standard input (-)";
  if (options.watch && options.drawsMap() && options.output.empty())
    return "--watch with --svg, --layout or --dot needs -o FILE for the map";
  return "";
}

}  // namespace

// Every warning starts enabled and without a promotion of its own. Both arrays are indexed by the
// number of the Check.
Options::Options() {
  for (std::size_t i = 0; i < CHECK_COUNT; ++i) {
    enabled[i] = true;
    promotion[i] = Promotion::Default;
  }
}

// The order of the tests is the rule: an error stays one whatever the options say, and a disabled
// warning stays off even under -Werror. The check's own promotion then outweighs the general flag,
// whichever came first: -Werror with -Wno-error=one-way-exit leaves that one a plain warning.
Severity Options::severityOf(Check check) const {
  const auto i = static_cast<std::size_t>(check);
  if (checkInfo(check).error) return Severity::Error;
  if (!enabled[i]) return Severity::Off;
  const bool promoted = promotion[i] == Promotion::Error ||
                        (warningsAreErrors && promotion[i] != Promotion::NotError);
  return promoted ? Severity::Promoted : Severity::Warning;
}

bool isWarningOption(std::string_view argument) {
  return argument == "-w" || startsWith(argument, "-W");
}

// Options apply in the order given, so "-w -Wone-way-exit" leaves just that warning on. The
// special forms must be tested before the last branch, which would take "-Werror=one-way-exit" for
// a warning named "error=one-way-exit".
std::string readWarningOption(std::string_view arg, Options& options) {
  if (arg == "-Werror") {
    options.warningsAreErrors = true;
  } else if (arg == "-Wno-error") {
    // Only the general flag is cleared; a warning promoted by -Werror=name stays promoted.
    options.warningsAreErrors = false;
  } else if (arg == "-Wall" || arg == "-w") {
    // As with the compilers: -Wall turns every warning on, -w turns them all off.
    for (bool& on : options.enabled) on = arg == "-Wall";
  } else if (startsWith(arg, "-Werror=") || startsWith(arg, "-Wno-error=")) {
    const bool error = startsWith(arg, "-Werror=");
    const std::string_view name = arg.substr(arg.find('=') + 1);
    const CheckInfo* warning = findWarning(name);
    if (warning == nullptr) return unknownWarning(arg, name);
    const auto index = static_cast<std::size_t>(warning->check);
    // -Wno-error=name changes the promotion alone: a warning that was turned off stays off.
    options.promotion[index] = error ? Options::Promotion::Error : Options::Promotion::NotError;
    // As with the compilers, -Werror=name also turns the warning on.
    if (error) options.enabled[index] = true;
  } else {
    const bool off = startsWith(arg, "-Wno-");
    // Skips "-Wno-" (5 characters) or "-W" (2). A warning whose own name began with "no-" could
    // therefore not be turned on by name.
    const std::string_view name = arg.substr(off ? 5 : 2);
    const CheckInfo* warning = findWarning(name);
    if (warning == nullptr) return unknownWarning(arg, name);
    options.enabled[static_cast<std::size_t>(warning->check)] = !off;
  }
  return "";
}

// Stops at the first problem and returns it, leaving in `options` what the earlier arguments set.
// Conflicts between options are judged after the loop, so their order does not matter.
std::string parseOptions(const std::vector<std::string_view>& arguments, Options& options) {
  bool pathGiven = false, optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    // A lone "-" is too short to be an option and counts as a path, as does everything after "--".
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      // `path` takes the first path only and keeps its earlier value when none is given; `paths`
      // collects them all in order.
      if (!pathGiven) options.path = std::string(arg);
      options.paths.emplace_back(arg);
      pathGiven = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (isLongOption(arg)) {
      const LongOptionMatch match = readLongOption(arguments, i, LONG_OPTIONS);
      if (!match.problem.empty()) return match.problem;
      if (std::string problem = applyLongOption(match, options); !problem.empty()) return problem;
    } else if (startsWith(arg, "-o")) {
      if (std::string problem = readOutputLetter(arguments, i, options); !problem.empty())
        return problem;
    } else if (arg == "-h") {
      options.help = true;
    } else if (arg == "-V") {
      options.version = true;
    } else if (isWarningOption(arg)) {
      if (std::string problem = readWarningOption(arg, options); !problem.empty()) return problem;
    } else {
      return "unknown option '" + std::string(arg) + "'";
    }
  }
  // Each writes the whole of standard output in a form of its own.
  if (options.svg + options.layout + options.dot > 1)
    return "--svg, --layout and --dot exclude each other";
  if (options.format == OutputFormat::Sarif && options.svg + options.layout + options.dot > 0)
    return "--format=sarif and the maps (--svg, --layout, --dot) exclude each other";
  return checkFilesAndModes(options);
}

// An explicit mode outweighs the environment. Under Auto, a non-empty `noColor` or a `term` of
// "dumb" turns color off even on a terminal; null or empty `noColor` has no effect.
bool wantsColor(ColorMode mode, bool isTerminal, const char* noColor, const char* term) {
  switch (mode) {
    case ColorMode::Always:
      return true;
    case ColorMode::Never:
      return false;
    case ColorMode::Auto:
      break;
  }
  if (noColor != nullptr && noColor[0] != '\0') return false;
  if (term != nullptr && std::strcmp(term, "dumb") == 0) return false;
  return isTerminal;
}

// zonecheck's options.
#include "zonecheck/options.h"

#include <cstring>

#include "zonecheck/suggestion.h"

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The warning named `name` (not an error), or null.
const CheckInfo* findWarning(std::string_view name) {
  const CheckInfo* info = findCheck(name);
  return info != nullptr && !info->error ? info : nullptr;
}

// "unknown warning '-Wone-way-exits'; did you mean '-Wone-way-exit'?"
std::string unknownWarning(std::string_view argument, std::string_view name) {
  std::vector<std::string_view> warnings;
  for (const CheckInfo& info : CHECKS)
    if (!info.error) warnings.push_back(info.name);
  std::string problem = "unknown warning '" + std::string(argument) + "'";
  if (const std::string meant = closestName(name, warnings); !meant.empty()) {
    problem += "; did you mean '" + std::string(argument.substr(0, argument.size() - name.size())) +
               meant + "'?";
  }
  return problem;
}

// The options that say what zonecheck does with its files, and those that name a file of their
// own: --output=FILE or --output FILE, and for those with a letter -o FILE or -oFILE.
struct ModeOption {
  std::string_view name;
  bool Options::*set;
};
constexpr ModeOption MODE_OPTIONS[] = {
    {"--diff", &Options::diff},
    {"--textconv", &Options::textconv},
    {"--watch", &Options::watch},
};
struct FileOption {
  std::string_view name;
  char letter;  // 0 for none
  std::string Options::*set;
};
constexpr FileOption FILE_OPTIONS[] = {
    {"--output", 'o', &Options::output},
    {"--baseline", 0, &Options::baseline},
    {"--write-baseline", 0, &Options::writeBaseline},
};

// Reads the mode or file option at arguments[i], taking the argument after it as its value
// where it needs one. False when it is none of them; sets `problem` when its value is missing.
bool readModeOrFileOption(const std::vector<std::string_view>& arguments, std::size_t& i,
                          Options& options, std::string& problem) {
  const std::string_view arg = arguments[i];
  for (const ModeOption& mode : MODE_OPTIONS) {
    if (arg != mode.name) continue;
    options.*mode.set = true;
    return true;
  }
  for (const FileOption& file : FILE_OPTIONS) {
    const std::string letter = file.letter == 0 ? "" : std::string{'-', file.letter};
    std::string_view value;
    if (startsWith(arg, std::string(file.name) + "=")) {
      value = arg.substr(file.name.size() + 1);
    } else if (arg == file.name || (!letter.empty() && arg == letter)) {
      if (i + 1 >= arguments.size()) {
        problem = std::string(arg) + " needs a file name";
        return true;
      }
      value = arguments[++i];
    } else if (!letter.empty() && startsWith(arg, letter)) {
      value = arg.substr(2);
    } else {
      continue;
    }
    if (value.empty()) problem = std::string(file.name) + " needs a file name";
    options.*file.set = std::string(value);
    return true;
  }
  return false;
}

// What the files and the modes allow together; "" when they agree.
std::string checkFilesAndModes(const Options& options) {
  const std::size_t files = options.files().size();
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

Options::Options() {
  for (std::size_t i = 0; i < CHECK_COUNT; ++i) {
    enabled[i] = true;
    promotion[i] = Promotion::Default;
  }
}

Severity Options::severityOf(Check check) const {
  const auto i = static_cast<std::size_t>(check);
  if (checkInfo(check).error) return Severity::Error;
  if (!enabled[i]) return Severity::Off;
  const bool promoted = promotion[i] == Promotion::Error ||
                        (warningsAreErrors && promotion[i] != Promotion::NotError);
  return promoted ? Severity::Promoted : Severity::Warning;
}

std::string parseOptions(const std::vector<std::string_view>& arguments, Options& options) {
  bool pathGiven = false, optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    std::string problem;
    if (!isOption) {
      if (!pathGiven) options.path = std::string(arg);
      options.paths.emplace_back(arg);
      pathGiven = true;
    } else if (readModeOrFileOption(arguments, i, options, problem)) {
      if (!problem.empty()) return problem;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
    } else if (arg == "--dot") {
      options.dot = true;
    } else if (arg == "--svg") {
      options.svg = true;
    } else if (arg == "--layout") {
      options.layout = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--werror" || arg == "-Werror") {
      options.warningsAreErrors = true;
    } else if (arg == "-Wno-error") {
      options.warningsAreErrors = false;
    } else if (arg == "--color" || startsWith(arg, "--color=")) {
      const std::string_view when = arg == "--color" ? "always" : arg.substr(8);
      if (when == "auto") {
        options.color = ColorMode::Auto;
      } else if (when == "always") {
        options.color = ColorMode::Always;
      } else if (when == "never") {
        options.color = ColorMode::Never;
      } else {
        return "--color takes auto, always or never, not '" + std::string(when) + "'";
      }
    } else if (arg == "--format" || startsWith(arg, "--format=")) {
      std::string_view format;
      if (arg != "--format") {
        format = arg.substr(9);
      } else if (i + 1 < arguments.size()) {
        format = arguments[++i];
      } else {
        return "--format needs text or sarif";
      }
      if (format == "text") {
        options.format = OutputFormat::Text;
      } else if (format == "sarif") {
        options.format = OutputFormat::Sarif;
      } else {
        return "--format takes text or sarif, not '" + std::string(format) + "'";
      }
    } else if (arg == "-Wall" || arg == "-w") {
      // As with the compilers: -Wall turns every warning on, -w turns them all off.
      for (bool& on : options.enabled) on = arg == "-Wall";
    } else if (startsWith(arg, "-Werror=") || startsWith(arg, "-Wno-error=")) {
      const bool error = startsWith(arg, "-Werror=");
      const std::string_view name = arg.substr(arg.find('=') + 1);
      const CheckInfo* warning = findWarning(name);
      if (warning == nullptr) return unknownWarning(arg, name);
      const auto index = static_cast<std::size_t>(warning->check);
      options.promotion[index] = error ? Options::Promotion::Error : Options::Promotion::NotError;
      // As with the compilers, -Werror=name also turns the warning on.
      if (error) options.enabled[index] = true;
    } else if (startsWith(arg, "-W")) {
      const bool off = startsWith(arg, "-Wno-");
      const std::string_view name = arg.substr(off ? 5 : 2);
      const CheckInfo* warning = findWarning(name);
      if (warning == nullptr) return unknownWarning(arg, name);
      options.enabled[static_cast<std::size_t>(warning->check)] = !off;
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

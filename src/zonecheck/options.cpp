// zonecheck's options.
#include "zonecheck/options.h"

#include <cstring>

#include "cli/long_options.h"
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
};

// "unknown warning '-Wone-way-exits'; did you mean '-Wone-way-exit'?"; for an error's name,
// that no option changes it.
std::string unknownWarning(std::string_view argument, std::string_view name) {
  if (const CheckInfo* info = findCheck(name); info != nullptr && info->error) {
    return "'" + std::string(argument) + "': " + std::string(name) +
           " is an error, not a warning; no option changes it";
  }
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

// Sets what the long option read as `match` asks for; gives back what is wrong with its value.
std::string applyLongOption(const LongOptionMatch& match, Options& options) {
  const std::string_view name = LONG_OPTIONS[match.index].name;
  const std::string_view value = match.value;
  if (name == "help") options.help = true;
  if (name == "version") options.version = true;
  if (name == "svg") options.svg = true;
  if (name == "layout") options.layout = true;
  if (name == "dot") options.dot = true;
  if (name == "quiet") options.quiet = true;
  if (name == "werror") options.warningsAreErrors = true;
  if (name == "format") {
    if (value == "text") {
      options.format = OutputFormat::Text;
    } else if (value == "sarif") {
      options.format = OutputFormat::Sarif;
    } else {
      return "--format takes text or sarif, not '" + std::string(value) + "'";
    }
  }
  if (name == "color") {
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
    if (!isOption) {
      if (pathGiven) return "more than one file given";
      options.path = std::string(arg);
      pathGiven = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (isLongOption(arg)) {
      const LongOptionMatch match = readLongOption(arguments, i, LONG_OPTIONS);
      if (!match.problem.empty()) return match.problem;
      if (std::string problem = applyLongOption(match, options); !problem.empty()) return problem;
    } else if (arg == "-h") {
      options.help = true;
    } else if (arg == "-V") {
      options.version = true;
    } else if (arg == "-Werror") {
      options.warningsAreErrors = true;
    } else if (arg == "-Wno-error") {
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
  return "";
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

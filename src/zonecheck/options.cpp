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
    } else if (arg == "--lsp") {
      options.lsp = true;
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

// zoneimport's command line.
#include "zoneimport/import_options.h"

#include "cli/long_options.h"
#include "zone/text_to_int.h"

namespace {

// readLongOption gives back an index into this table, and applyLongOption looks up the name there
// and compares it. The rows may change places, but a new row needs its own branch in
// applyLongOption: without one the option is accepted and does nothing.
const std::vector<LongOption> LONG_OPTIONS = {
    {"help", LongOption::Value::None},
    {"version", LongOption::Value::None},
    {"output", LongOption::Value::Required, "a file name"},
    {"from", LongOption::Value::Required, "wld, rom or smaug"},
    {"number", LongOption::Value::Required, "offset or index"},
    {"base", LongOption::Value::Required, "a vnum"},
    {"split", LongOption::Value::None},
    {"sector-numbers", LongOption::Value::None},
    {"keep-outside", LongOption::Value::None},
    {"description-lines", LongOption::Value::Required, "a number of lines"},
    {"format", LongOption::Value::Required, "text or sarif"},
    {"color", LongOption::Value::Optional},
    {"quiet", LongOption::Value::None},
    {"werror", LongOption::Value::None},
};

// A whole number of 0 or more, and nothing else.
bool countOf(std::string_view text, int32_t& value) {
  const IntReading reading = readInt(text);
  // Set even when the text is refused, so a caller that gets false must give up and not use
  // `value`.
  value = reading.value;
  // Text after the digits ("12x") and a number too large for the type are refused. The last test
  // refuses a sign, so "-5" and "+5" fail though both read as numbers; it comes after hasDigits,
  // so front() is not asked of an empty text.
  return reading.hasDigits && !reading.trailingText && !reading.saturated &&
         isDecimalDigit(text.front());
}

// Applies one option that readLongOption has matched; gives back "" or the message for a bad
// value. What shapes the zone goes to `settings`, what shapes the findings to `options.report`.
std::string applyLongOption(const LongOptionMatch& match, ImportOptions& options) {
  const std::string_view name = LONG_OPTIONS[match.index].name;
  const std::string_view value = match.value;
  ImportSettings& settings = options.settings;
  if (name == "help") options.help = true;
  if (name == "version") options.version = true;
  if (name == "split") settings.split = true;
  if (name == "sector-numbers") settings.sectorNumbers = true;
  if (name == "keep-outside") settings.keepOutside = true;
  if (name == "quiet") options.report.quiet = true;
  if (name == "werror") options.report.warningsAreErrors = true;
  if (name == "output") {
    // An empty name has to be refused here, since "" in options.output means standard output.
    if (value.empty()) return "option '--output' needs a file name";
    options.output = std::string(value);
  }
  if (name == "from") {
    const AreaFormatInfo* format = findAreaFormat(value);
    if (format == nullptr)
      return "--from takes " + areaFormatOptions() + ", not '" + std::string(value) + "'";
    // `format` holds some value in any case; this flag tells that the user chose it.
    settings.formatGiven = true;
    settings.format = format->format;
  }
  if (name == "number") {
    if (value == "offset") {
      settings.numbering = Numbering::Offset;
    } else if (value == "index") {
      settings.numbering = Numbering::Index;
    } else {
      return "--number takes offset or index, not '" + std::string(value) + "'";
    }
  }
  if (name == "base") {
    if (value.empty() || !countOf(value, settings.base))
      return "--base takes a vnum, 0 or more, not '" + std::string(value) + "'";
    settings.baseGiven = true;
    // A base makes sense for offsets, so --base=2990 alone turns Auto into Offset. An explicit
    // --number=index stands on either side of --base: before it, this test leaves Index alone;
    // after it, the branch above sets Index again.
    if (settings.numbering == Numbering::Auto) settings.numbering = Numbering::Offset;
  }
  if (name == "description-lines") {
    if (value.empty() || !countOf(value, settings.descriptionLines))
      return "--description-lines takes a number of lines, not '" + std::string(value) + "'";
  }
  if (name == "format") {
    if (value == "text") {
      options.report.format = OutputFormat::Text;
    } else if (value == "sarif") {
      options.report.format = OutputFormat::Sarif;
    } else {
      return "--format takes text or sarif, not '" + std::string(value) + "'";
    }
  }
  if (name == "color") {
    // --color alone means always, while leaving the option out keeps the mode that `options` began
    // with.
    const std::string_view when = match.hasValue ? value : "always";
    if (when == "auto") {
      options.report.color = ColorMode::Auto;
    } else if (when == "always") {
      options.report.color = ColorMode::Always;
    } else if (when == "never") {
      options.report.color = ColorMode::Never;
    } else {
      return "--color takes auto, always or never, not '" + std::string(when) + "'";
    }
  }
  return "";
}

}  // namespace

std::string parseImportOptions(const std::vector<std::string_view>& arguments,
                               ImportOptions& options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    // A lone "-" is too short to be an option and goes to the areas, as standard input.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      options.areas.emplace_back(arg);
    } else if (arg == "--") {
      // Tested before isLongOption, as it begins with two dashes too. A second "--" is taken as an
      // area's name.
      optionsEnded = true;
    } else if (isLongOption(arg)) {
      // Takes `i` along because the value may be the next argument: "--number index" uses up two.
      const LongOptionMatch match = readLongOption(arguments, i, LONG_OPTIONS);
      if (!match.problem.empty()) return match.problem;
      if (std::string problem = applyLongOption(match, options); !problem.empty()) return problem;
    } else if (arg.substr(0, 2) == "-o") {
      std::string_view value = arg.substr(2);
      // "-otown.txt" and "-o town.txt" mean the same. Stepping `i` keeps the name from being read
      // again as an area.
      if (value.empty() && i + 1 < arguments.size()) value = arguments[++i];
      if (value.empty()) return "option '-o' needs a file name";
      options.output = std::string(value);
    } else if (arg == "-h") {
      options.help = true;
    } else if (arg == "-V") {
      options.version = true;
    } else if (isWarningOption(arg)) {
      if (std::string problem = readWarningOption(arg, options.report); !problem.empty())
        return problem;
    } else {
      return "unknown option '" + std::string(arg) + "'";
    }
  }
  // Comes before the tests on areas, so --help needs none. A wrong option has already ended the
  // loop with its message, even beside --help.
  if (options.help || options.version) return "";
  if (options.areas.empty()) return "no area file named: zoneimport AREA... [-o zone.txt]";
  // A second read of standard input would find it at its end.
  std::size_t standardInputs = 0;
  for (const std::string& area : options.areas) standardInputs += area == "-" ? 1 : 0;
  if (standardInputs > 1) return "standard input (-) can be read once only";
  // Waits until all arguments are read, so the order of the options does not matter. --base alone
  // is caught too, as it has set Offset.
  if (options.settings.split && options.settings.numbering == Numbering::Offset)
    return "--split numbers each zone's rooms from 0: it takes no --number=offset or --base";
  // Without -o, settings.output keeps its own value, and options.output stays "" to send an
  // unsplit zone to standard output.
  if (!options.output.empty()) options.settings.output = options.output;
  return "";
}

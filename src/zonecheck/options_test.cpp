/*
 * Runs the command-line reader over tables of argument lists and compares the resulting options,
 * the severities worked out from them and the wording of refusals with what is expected. The
 * parsing tests go through one helper that starts from fresh options, so no row inherits settings
 * from the row before. The decision about colour is tested apart: the terminal and the two
 * environment variables are passed in as plain values, so the outcome does not depend on where the
 * tests run.
 */
#include "zonecheck/options.h"

#include <gtest/gtest.h>

namespace {

// Returns the options even when parsing failed. The error text is dropped unless `problem` is
// given, so a caller that leaves it out notices a refusal only through the fields it checks.
Options parsed(const std::vector<std::string_view>& arguments, std::string* problem = nullptr) {
  Options options;
  const std::string result = parseOptions(arguments, options);
  if (problem != nullptr) *problem = result;
  return options;
}

}  // namespace

TEST(ParseOptions, WarningOptionsSetEachWarningsSeverityLastOneWinning) {
  // The check looked up need not be one the arguments name: -Werror=self-exit is also tried
  // against one-way-exit, which must stay a plain warning.
  const struct {
    std::vector<std::string_view> arguments;
    Check check;
    Severity expected;
  } cases[] = {
      {{}, Check::OneWayExit, Severity::Warning},
      {{"-Wno-one-way-exit"}, Check::OneWayExit, Severity::Off},
      {{"-Wno-one-way-exit", "-Wone-way-exit"}, Check::OneWayExit, Severity::Warning},
      {{"-Werror"}, Check::SelfExit, Severity::Promoted},
      {{"--werror"}, Check::SelfExit, Severity::Promoted},
      {{"-Werror", "-Wno-error=self-exit"}, Check::SelfExit, Severity::Warning},
      {{"-Werror=self-exit"}, Check::SelfExit, Severity::Promoted},
      {{"-Werror=self-exit"}, Check::OneWayExit, Severity::Warning},
      // -Werror=name turns the warning on again, as with the compilers.
      {{"-Wno-self-exit", "-Werror=self-exit"}, Check::SelfExit, Severity::Promoted},
      {{"-Werror", "-Wno-self-exit"}, Check::SelfExit, Severity::Off},
      {{"-w"}, Check::Unreachable, Severity::Off},
      {{"-w", "-Wunreachable"}, Check::Unreachable, Severity::Warning},
      {{"-w", "-Wall"}, Check::Unreachable, Severity::Warning},
      {{"-w"}, Check::EmptyLine, Severity::Error},
      // Errors stay errors.
      {{"-Wno-error"}, Check::UnknownKey, Severity::Error},
  };
  for (const auto& c : cases) {
    std::string problem;
    const Options options = parsed(c.arguments, &problem);
    std::string described;
    for (const auto argument : c.arguments) described += std::string(argument) + " ";
    // Checked as well as the severity, because a refused option could go unnoticed: "-w -Wall"
    // expects Warning, which is also what a warning has with no options at all.
    EXPECT_EQ("", problem) << described;
    EXPECT_EQ(c.expected, options.severityOf(c.check))
        << described << "for " << checkInfo(c.check).name;
  }
}

TEST(ParseOptions, OtherOptionsAndTheFile) {
  // The "--" ends the options, so "-x" after it is taken as a file name. The values come in both
  // forms here, joined with "=" and as the next argument.
  Options options =
      parsed({"-h", "-V", "--dot", "--quiet", "--color=never", "--format", "sarif", "--", "-x"});
  EXPECT_TRUE(options.help && options.version && options.dot && options.quiet);
  EXPECT_EQ(ColorMode::Never, options.color);
  EXPECT_EQ(OutputFormat::Sarif, options.format);
  EXPECT_EQ("-x", options.path);

  // Long options shortened, as far as they stay unambiguous.
  std::string problem;
  // "--we" can only be --werror, while "--w" alone also fits --watch and --write-baseline and is
  // refused in the table of the next test.
  options = parsed({"--he", "--vers", "--q", "--col=never", "--form", "sarif", "--we"}, &problem);
  EXPECT_EQ("", problem);
  EXPECT_TRUE(options.help && options.version && options.quiet);
  EXPECT_TRUE(parsed({"--lay"}).layout);
  EXPECT_FALSE(options.helpWarnings);
  for (const char* warnings : {"--help=warnings", "--he=warnings"})
    EXPECT_TRUE(parsed({warnings}).help && parsed({warnings}).helpWarnings) << warnings;
  // A shortened option still takes its value either way. "--base" does not clash with
  // --write-baseline, since only the start of a name counts.
  EXPECT_EQ("base.txt", parsed({"--base", "base.txt"}).baseline);
  EXPECT_EQ("new.txt", parsed({"--wr=new.txt"}).writeBaseline);
  // Still the result of the "--we" list: the expectations between parse into temporaries and leave
  // `options` alone.
  EXPECT_TRUE(options.warningsAreErrors);
  EXPECT_EQ(ColorMode::Never, options.color);
  EXPECT_EQ(OutputFormat::Sarif, options.format);

  // A bare --color means always and does not swallow the argument after it. A lone "-" is a file,
  // standard input, not an option.
  options = parsed({"--color", "--format=text", "-"});
  EXPECT_EQ(ColorMode::Always, options.color);
  EXPECT_EQ(OutputFormat::Text, options.format);
  EXPECT_TRUE(options.readsStandardInput());
  EXPECT_EQ("<stdin>", options.fileName());

  // Files may stand before, between and after the options. The values of -o, --baseline and
  // --write-baseline must not be counted among them, which leaves a.txt and b.txt.
  options = parsed({"a.txt", "--watch", "-o", "out.txt", "b.txt", "--baseline=base.txt",
                    "--write-baseline", "new.txt"});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt"}), options.files());
  EXPECT_EQ("a.txt", options.path);
  EXPECT_TRUE(options.watch && !options.diff && !options.textconv);
  EXPECT_EQ("out.txt", options.output);
  EXPECT_EQ("base.txt", options.baseline);
  EXPECT_EQ("new.txt", options.writeBaseline);
  // The short option also takes its value with nothing between, as in "-omap.svg".
  EXPECT_EQ("map.svg", parsed({"--svg", "-omap.svg"}).output);
  EXPECT_EQ("map.svg", parsed({"--svg", "--output", "map.svg"}).output);

  // With no file named, `paths` stays empty and files() falls back on the default of `path`.
  options = parsed({});
  EXPECT_EQ((std::vector<std::string>{"zone.txt"}), options.files());
  EXPECT_EQ("zone.txt", options.fileName());
  EXPECT_EQ(ColorMode::Auto, options.color);
}

TEST(ParseOptions, RefusesWhatItDoesNotKnow) {
  // The texts are compared whole, so a change of wording must be made here too. A suggestion
  // repeats the prefix that was typed, such as -Wno- or -Werror=, and is left out when no name is
  // close, as for "nothing". A shortened option is reported under its full name: "--form=xml" is
  // answered about --format.
  const struct {
    std::vector<std::string_view> arguments;
    std::string expected;
  } cases[] = {
      {{"-Wone-way-exits"}, "unknown warning '-Wone-way-exits'; did you mean '-Wone-way-exit'?"},
      {{"-Wno-selfexit"}, "unknown warning '-Wno-selfexit'; did you mean '-Wno-self-exit'?"},
      {{"-Werror=Unreachable"},
       "unknown warning '-Werror=Unreachable'; did you mean '-Werror=unreachable'?"},
      {{"-Wno-one-way"}, "unknown warning '-Wno-one-way'; did you mean '-Wno-one-way-exit'?"},
      {{"-Wunknown-key"},
       "'-Wunknown-key': unknown-key is an error, not a warning; no option changes it"},
      {{"-Wno-unknown-key"},
       "'-Wno-unknown-key': unknown-key is an error, not a warning; no option changes it"},
      {{"-Wno-error=lone-cr"},
       "'-Wno-error=lone-cr': lone-cr is an error, not a warning; no option changes it"},
      {{"-Werror=nothing"}, "unknown warning '-Werror=nothing'"},
      {{"--color=sometimes"}, "--color takes auto, always or never, not 'sometimes'"},
      {{"--format=xml"}, "--format takes text or sarif, not 'xml'"},
      {{"--format"}, "option '--format' needs text or sarif"},
      {{"--form=xml"}, "--format takes text or sarif, not 'xml'"},
      {{"--quiet=yes"}, "option '--quiet' takes no value"},
      {{"--help=errors"}, "--help takes warnings, or nothing, not 'errors'"},
      {{"--svg", "--dot"}, "--svg, --layout and --dot exclude each other"},
      {{"--layout", "--svg"}, "--svg, --layout and --dot exclude each other"},
      {{"--svg", "--format=sarif"},
       "--format=sarif and the maps (--svg, --layout, --dot) exclude each other"},
      {{"-q"}, "unknown option '-q'"},
      {{"--diff", "a.txt"}, "--diff takes two files, OLD and NEW"},
      {{"--diff", "a.txt", "b.txt", "c.txt"}, "--diff takes two files, OLD and NEW"},
      {{"--textconv", "a.txt", "b.txt"}, "--textconv takes one file"},
      {{"--svg", "a.txt", "b.txt"}, "the maps (--svg, --layout, --dot) take one file"},
      {{"--diff", "--watch", "a.txt", "b.txt"},
       "--diff, --textconv and --watch exclude each other"},
      {{"--diff", "--svg", "a.txt", "b.txt"},
       "--diff writes text of its own, without --svg, --layout, --dot or --format"},
      {{"--baseline=b", "--svg"},
       "--baseline and --write-baseline go with checking, not with --diff, --textconv or the "
       "maps"},
      {{"-", "a.txt", "-"}, "standard input (-) can be read once only"},
      {{"--watch", "-"}, "--watch cannot watch standard input (-)"},
      {{"--watch", "--svg"}, "--watch with --svg, --layout or --dot needs -o FILE for the map"},
      {{"-o"}, "option '-o' needs a file name"},
      {{"--baseline"}, "option '--baseline' needs a file name"},
      {{"--output="}, "option '--output' needs a file name"},
      {{"--w"}, "option '--w' is ambiguous; it may be --werror, --watch or --write-baseline"},
  };
  for (const auto& c : cases) {
    std::string problem;
    parsed(c.arguments, &problem);
    // Names the row by its first argument, so a row here must have at least one.
    EXPECT_EQ(c.expected, problem) << c.arguments[0];
  }
}

TEST(WantsColor, AutoColoursATerminalUnlessNoColorOrADumbTerminal) {
  // The first row is the plain case that gets colour, and the other Auto rows change one input of
  // it at a time. The Always row has all the inputs against colour, and the Never row has them all
  // in favour, to show that neither mode looks at them.
  const struct {
    ColorMode mode;
    bool terminal;
    const char* noColor;
    const char* term;
    bool expected;
  } cases[] = {
      {ColorMode::Auto, true, nullptr, "xterm", true},
      {ColorMode::Auto, false, nullptr, "xterm", false},
      {ColorMode::Auto, true, "1", "xterm", false},
      {ColorMode::Auto, true, "", "xterm", true},  // NO_COLOR set to nothing counts as unset
      {ColorMode::Auto, true, nullptr, "dumb", false},
      {ColorMode::Auto, true, nullptr, nullptr, true},
      {ColorMode::Always, false, "1", "dumb", true},
      {ColorMode::Never, true, nullptr, "xterm", false},
  };
  for (const auto& c : cases) {
    // The mode prints as its number: 0 for Auto, 1 for Always, 2 for Never. A null variable prints
    // as "unset", which tells it from one set to an empty string.
    EXPECT_EQ(c.expected, wantsColor(c.mode, c.terminal, c.noColor, c.term))
        << "mode " << static_cast<int>(c.mode) << ", terminal " << c.terminal << ", NO_COLOR "
        << (c.noColor ? c.noColor : "unset") << ", TERM " << (c.term ? c.term : "unset");
  }
}

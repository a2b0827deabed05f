/*
 * Runs readLongOption over a table of command lines, each read from its first argument with a
 * fresh index. A row expects either an exact problem text or an option with its value and the
 * index afterwards, and a row with a problem is compared on that text alone. The options share
 * leading letters on purpose, so the rows can tell exact names, unique leading parts and ambiguous
 * ones apart.
 */
#include "cli/long_options.h"

#include <gtest/gtest.h>

namespace {

using Value = LongOption::Value;

// The order shows in the expected texts: an ambiguous name lists its candidates as they stand
// here, and the third member is quoted when a required value is missing.
const std::vector<LongOption> OPTIONS = {
    {"help", Value::None},      {"version", Value::None},
    {"verbose", Value::None},   {"format", Value::Required, "text or sarif"},
    {"form", Value::None},  // a name that begins another: typed in full, it is itself
    {"color", Value::Optional},
};

}  // namespace

TEST(ReadLongOption, TakesNamesValuesAndUnambiguousLeadingParts) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem, name, value;
    bool hasValue;
    std::size_t next;  // where `at` stands after the reading
  } cases[] = {
      {{"--help"}, "", "help", "", false, 0},
      {{"--h"}, "", "help", "", false, 0},
      {{"--vers"}, "", "version", "", false, 0},
      {{"--verb"}, "", "verbose", "", false, 0},
      {{"--ver"},
       "option '--ver' is ambiguous; it may be --version or --verbose",
       "",
       "",
       false,
       0},
      {{"--v"}, "option '--v' is ambiguous; it may be --version or --verbose", "", "", false, 0},
      {{"--fo"}, "option '--fo' is ambiguous; it may be --format or --form", "", "", false, 0},
      {{"--form"}, "", "form", "", false, 0},
      {{"--forma=sarif"}, "", "format", "sarif", true, 0},
      {{"--format", "sarif", "x"}, "", "format", "sarif", true, 1},
      {{"--format="}, "", "format", "", true, 0},  // an empty value is the caller's to judge
      {{"--format"}, "option '--format' needs text or sarif", "", "", false, 0},
      {{"--col"}, "", "color", "", false, 0},
      {{"--col=never", "x"}, "", "color", "never", true, 0},
      {{"--help=yes"}, "option '--help' takes no value", "", "", false, 0},
      {{"--he=yes"}, "option '--help' takes no value", "", "", false, 0},
      {{"--helpme"}, "unknown option '--helpme'", "", "", false, 0},
      {{"--Help"}, "unknown option '--Help'", "", "", false, 0},
      {{"--=x"}, "unknown option '--=x'", "", "", false, 0},
      {{"--bogus=1"}, "unknown option '--bogus=1'", "", "", false, 0},
  };
  for (const auto& c : cases) {
    // The index moves only when the value is an argument of its own: "--format sarif" leaves it at
    // 1, on the value, while "--forma=sarif" leaves it at 0.
    std::size_t at = 0;
    const LongOptionMatch match = readLongOption(c.arguments, at, OPTIONS);
    const std::string typed(c.arguments[0]);
    EXPECT_EQ(c.problem, match.problem) << typed;
    // A failed reading names no option to look up, so match.index is not used as a subscript.
    if (!c.problem.empty()) continue;
    EXPECT_EQ(c.name, OPTIONS[match.index].name) << typed;
    EXPECT_EQ(c.hasValue, match.hasValue) << typed;
    EXPECT_EQ(c.value, match.value) << typed;
    EXPECT_EQ(c.next, at) << typed;
  }
}

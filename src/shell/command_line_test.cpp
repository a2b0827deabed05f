/*
 * Checks parseCommandLine against a table of argument lists, each with the action, zone file and
 * problem it must give. The rows cover files that look like options, shortened long options, help
 * and version given together, and mistakes placed before or after valid arguments. Only the
 * returned CommandLine is examined; no text is printed and no zone file is opened.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

TEST(ParseCommandLine, ReadsOptionsAndTheZoneFile) {
  using Action = CommandLine::Action;
  const struct {
    std::vector<std::string> arguments;
    Action action;
    std::string zoneFile, problem;
  } cases[] = {
      {{}, Action::Walk, "zone.txt", ""},
      {{"maps/harbour.txt"}, Action::Walk, "maps/harbour.txt", ""},
      {{"-"}, Action::Walk, "-", ""},  // a lone dash is a file's name, as for zonecheck
      {{"--", "-x"}, Action::Walk, "-x", ""},
      {{"--", "--help"}, Action::Walk, "--help", ""},
      {{"a.txt", "--"}, Action::Walk, "a.txt", ""},
      {{"--help"}, Action::Help, "", ""},
      {{"-h"}, Action::Help, "", ""},
      {{"--h"}, Action::Help, "", ""},
      {{"-V"}, Action::Version, "", ""},
      {{"--vers"}, Action::Version, "", ""},
      {{"a.txt", "--version"}, Action::Version, "", ""},
      {{"-V", "-h"}, Action::Help, "", ""},  // help before version, as for zonecheck
      {{"--help", "--bogus"}, Action::Wrong, "", "unknown option '--bogus'"},
      {{"a.txt", "--version", "b.txt"}, Action::Wrong, "", "more than one zone file given"},
      {{"-x"}, Action::Wrong, "", "unknown option '-x'"},
      {{"-hV"}, Action::Wrong, "", "unknown option '-hV'"},
      {{"--bogus", "--help"}, Action::Wrong, "", "unknown option '--bogus'"},
      {{"--Help"}, Action::Wrong, "", "unknown option '--Help'"},
      {{"--help=me"}, Action::Wrong, "", "option '--help' takes no value"},
      {{"a.txt", "b.txt"}, Action::Wrong, "", "more than one zone file given"},
      {{"a.txt", "--", "b.txt"}, Action::Wrong, "", "more than one zone file given"},
      {{"--", "a.txt", "--"}, Action::Wrong, "", "more than one zone file given"},
  };
  // The arguments are joined into one string so that a failed check tells which row it came from.
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " " + argument;
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(c.action, line.action) << "arguments:" << shown;
    // The zone file counts only for a walk. With "a.txt --version" the parser does leave "a.txt"
    // in zoneFile, although that row's column is empty.
    if (c.action == Action::Walk) {
      EXPECT_EQ(c.zoneFile, line.zoneFile) << "arguments:" << shown;
    }
    // Compared for every row, so an accepted command line must also leave the problem empty.
    EXPECT_EQ(c.problem, line.problem) << "arguments:" << shown;
  }
}

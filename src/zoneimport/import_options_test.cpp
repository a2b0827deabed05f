/*
 * Runs parseImportOptions on command lines written as literals, and checks the message it gives
 * back and the settings it leaves behind. Good lines must give "" and the right values; wrong ones
 * must give their message word for word. Each command line gets an ImportOptions of its own,
 * because the parser adds to what it is given and does not reset it.
 */
#include "zoneimport/import_options.h"

#include <gtest/gtest.h>

namespace {

std::string parsed(const std::vector<std::string_view>& arguments, ImportOptions& options) {
  return parseImportOptions(arguments, options);
}

}  // namespace

TEST(ImportOptions, ReadsHowTheRoomsBecomeAZone) {
  ImportOptions options;
  // Mixes the ways to write an option: a value after "=", a value as the next argument, a
  // shortened name (--sector-n) and a one-letter option. The areas stand between options to show
  // that their place is free.
  ASSERT_EQ("", parsed({"--from=rom", "--number", "index", "--sector-n", "--keep-outside",
                        "--description-lines=3", "-o", "town.txt", "a.are", "b.are", "-Wall",
                        "-Wno-area-passed-over"},
                       options));
  EXPECT_EQ((std::vector<std::string>{"a.are", "b.are"}), options.areas);
  EXPECT_EQ("town.txt", options.output);
  EXPECT_EQ("town.txt", options.settings.output);
  EXPECT_TRUE(options.settings.formatGiven);
  EXPECT_EQ(AreaFormat::Rom, options.settings.format);
  EXPECT_EQ(Numbering::Index, options.settings.numbering);
  EXPECT_TRUE(options.settings.sectorNumbers);
  EXPECT_TRUE(options.settings.keepOutside);
  EXPECT_EQ(3, options.settings.descriptionLines);
  // -Wno-area-passed-over comes after -Wall and takes back that one warning, while the other stays
  // on.
  EXPECT_EQ(Severity::Off, options.report.severityOf(Check::AreaPassedOver));
  EXPECT_EQ(Severity::Warning, options.report.severityOf(Check::AreaOutsideExit));

  // A fresh object matters here: the first one holds Index, which --base would not change to
  // Offset.
  ImportOptions based;
  ASSERT_EQ("", parsed({"--base=2990", "x.wld"}, based));
  EXPECT_EQ(Numbering::Offset, based.settings.numbering);
  EXPECT_TRUE(based.settings.baseGiven);
  EXPECT_EQ(2990, based.settings.base);
}

TEST(ImportOptions, AWrongCommandLineSaysWhat) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem;
  } cases[] = {
      {{}, "no area file named: zoneimport AREA... [-o zone.txt]"},
      {{"--from=diku", "a"}, "--from takes wld, rom or smaug, not 'diku'"},
      {{"--number=random", "a"}, "--number takes offset or index, not 'random'"},
      {{"--base=-5", "a"}, "--base takes a vnum, 0 or more, not '-5'"},
      {{"--description-lines=many", "a"},
       "--description-lines takes a number of lines, not 'many'"},
      {{"--split", "--base=3000", "a"},
       "--split numbers each zone's rooms from 0: it takes no --number=offset or --base"},
      {{"-", "-"}, "standard input (-) can be read once only"},
      {{"-Wone-way-exits", "a"},
       "unknown warning '-Wone-way-exits'; did you mean '-Wone-way-exit'?"},
      {{"-x", "a"}, "unknown option '-x'"},
  };
  for (const auto& c : cases) {
    ImportOptions options;
    EXPECT_EQ(c.problem, parsed(c.arguments, options)) << c.problem;
  }
}

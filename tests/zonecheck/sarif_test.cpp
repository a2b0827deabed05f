// zonecheck's SARIF log through the real executable, read back as JSON and held against its
// text report of the same zone under the same options.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The zone of zonecheck's transcript `name`.
fs::path caseZone(const std::string& name) {
  return fs::path(E2E_CASES_DIR) / "zonecheck" / name / "zone.txt";
}

// One row of the text report taken apart; a note has the same shape as the error or warning it
// follows.
struct Finding {
  int64_t line = 0;
  std::string level, message, name;  // name: the warning's, empty for an error
};

// Pairs a diagnostic with its notes the way SARIF does, where the notes are a result's
// relatedLocations.
struct TextDiagnostic {
  Finding finding;
  std::vector<Finding> notes;
};

// The lines "zone.txt:LINE: LEVEL: MESSAGE [-Wname]", each note joined to the line before.
std::vector<TextDiagnostic> readText(const std::string& text) {
  // The message is matched lazily so that a closing [-W...] goes to the name and not to the
  // message. "zone.txt:12: warning: some text [-Wself-exit]" gives 12, "warning", "some text" and
  // "self-exit"; the [-Werror=self-exit] form gives the same name.
  static const std::regex line(
      R"(zone\.txt:(\d+): (error|warning|note): (.*?)(?: \[-W(?:error=)?([a-z0-9-]+)\])?)");
  std::vector<TextDiagnostic> diagnostics;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    std::smatch match;
    if (!std::regex_match(row, match, line)) {
      // rfind from position 0 is a test for a prefix. A row without a line number must at least
      // start with the file's name, so a diagnostic in an unknown form fails the test instead of
      // being dropped.
      EXPECT_EQ(0u, row.rfind("zone.txt: ", 0)) << "not a diagnostic nor the summary: " << row;
      continue;
    }
    // A group that took no part in the match converts to an empty string, which is how an error
    // gets its empty name.
    const Finding finding{std::stoll(match[1]), match[2], match[3], match[4]};
    if (finding.level == "note") {
      // EXPECT lets the test go on, so the next line still has to guard back() against an empty
      // vector.
      EXPECT_FALSE(diagnostics.empty()) << row;
      if (!diagnostics.empty()) diagnostics.back().notes.push_back(finding);
    } else {
      diagnostics.push_back({finding, {}});
    }
  }
  return diagnostics;
}

// The framework builds a new fixture for each test, so tests do not see each other's files, while
// several runs inside one test share the folder.
class Zonecheck : public testing::Test {
 protected:
  // Runs zonecheck on the zone of the transcript `caseName` with `arguments`; gives back its
  // standard output.
  std::string run(const std::string& caseName, std::vector<std::string> arguments) {
    // A test may call this many times, hence the overwriting. The copy is named zone.txt whatever
    // the case, which is the name that readText expects.
    fs::copy_file(caseZone(caseName), dir.file("zone.txt"), fs::copy_options::overwrite_existing);
    Invocation invocation;
    invocation.program = ZONECHECK_EXE;
    invocation.arguments = std::move(arguments);
    // Given as a bare name, since the program works in the same folder; the text report then shows
    // it without a path.
    invocation.arguments.push_back("zone.txt");
    invocation.workDir = dir.path();
    invocation.output = dir.file("output");
    invocation.errors = dir.file("errors");
    const ProgramRun result = runProgram(invocation);
    EXPECT_FALSE(result.timedOut);
    // Anything on standard error fails the test. The exit status is not looked at here.
    EXPECT_EQ("", readFile(invocation.errors));
    return readFile(invocation.output);
  }

  TempDir dir;
};

// Shared by results, their related locations and the run's notifications, which hold a location in
// the same form.
void expectLocation(const json& location, const std::string& uri, int64_t line) {
  EXPECT_EQ(uri, location["physicalLocation"]["artifactLocation"]["uri"]);
  EXPECT_EQ(line, location["physicalLocation"]["region"]["startLine"]);
}

TEST_F(Zonecheck, SarifHoldsTheTextReportsDiagnostics) {
  const std::vector<std::string> zones = {
      "several_faults", "zone_like_a_real_one", "rooms_past_line_1000",
      "text_as_utf8",   "value_ends_in_cr",     "unreached_parts",
  };
  // The defaults, one warning raised to an error with another switched off, all warnings raised,
  // and quiet output. With six zones that makes 24 combinations, each run once as text and once as
  // SARIF.
  const std::vector<std::vector<std::string>> optionSets = {
      {}, {"-Werror=one-way-exit", "-Wno-self-exit"}, {"-Werror"}, {"--quiet"}};
  for (const std::string& zone : zones) {
    for (const auto& options : optionSets) {
      std::string described = zone;
      for (const std::string& option : options) described += " " + option;
      // Names the zone and options in any failure below, which the nested loops would otherwise
      // leave unclear.
      SCOPED_TRACE(described);
      const std::vector<TextDiagnostic> text = readText(run(zone, options));
      std::vector<std::string> sarifOptions = options;
      sarifOptions.push_back("--format=sarif");
      // Output that is not valid JSON makes parse throw, which fails the test.
      const json log = json::parse(run(zone, sarifOptions));

      EXPECT_EQ("2.1.0", log["version"]);
      // ASSERT and not EXPECT, because the next lines index into the array.
      ASSERT_EQ(1u, log["runs"].size());
      const json& run = log["runs"][0];
      EXPECT_EQ("zonecheck", run["tool"]["driver"]["name"]);
      const json& rules = run["tool"]["driver"]["rules"];
      std::set<std::string> ruleIds;
      for (const json& rule : rules) {
        // insert() reports false for an id already in the set, so this also proves the rule ids
        // unique.
        EXPECT_TRUE(ruleIds.insert(rule["id"].get<std::string>()).second) << rule["id"];
        EXPECT_FALSE(rule["shortDescription"]["text"].get<std::string>().empty());
      }
      // Errors are passed over because their text row carries no name to look up.
      for (const TextDiagnostic& diagnostic : text) {
        if (!diagnostic.finding.name.empty()) {
          EXPECT_EQ(1u, ruleIds.count(diagnostic.finding.name));
        }
      }

      const std::string uri = "file://" + fs::absolute(dir.file("zone.txt")).generic_string();
      const json& results = run["results"];
      // The two reports are paired by position from here on, so they must agree in order as well
      // as in number.
      ASSERT_EQ(text.size(), results.size());
      for (std::size_t i = 0; i < text.size(); ++i) {
        const Finding& expected = text[i].finding;
        const json& result = results[i];
        SCOPED_TRACE(expected.message);
        EXPECT_EQ(expected.level, result["level"]);
        EXPECT_EQ(expected.message, result["message"]["text"]);
        // SARIF names the rule twice, by id and by index into the rules array, and the two have to
        // lead to the same rule.
        const json& rule = rules[result["ruleIndex"].get<std::size_t>()];
        EXPECT_EQ(result["ruleId"], rule["id"]);
        // Decided by the name and not by the level: under -Werror a warning is reported as an
        // error but keeps its name, and so takes the other branch.
        if (expected.name.empty()) {
          // An error's name is shown only in SARIF: it must be one of the errors' rules.
          EXPECT_EQ("error", rule["defaultConfiguration"]["level"]);
        } else {
          EXPECT_EQ(expected.name, result["ruleId"]);
        }
        ASSERT_EQ(1u, result["locations"].size());
        expectLocation(result["locations"][0], uri, expected.line);
        // The member is optional, and operator[] on a const json must not be given a missing key,
        // so contains() comes first.
        const std::size_t notes =
            result.contains("relatedLocations") ? result["relatedLocations"].size() : 0;
        ASSERT_EQ(text[i].notes.size(), notes);
        for (std::size_t n = 0; n < notes; ++n) {
          const json& related = result["relatedLocations"][n];
          // Notes lie in the same zone file as their diagnostic, so the uri is the same and only
          // the line changes.
          expectLocation(related, uri, text[i].notes[n].line);
          EXPECT_EQ(text[i].notes[n].message, related["message"]["text"]);
        }
      }
    }
  }
}

// Several zones are one run: each result points into its own file, and a baseline entry that
// matches nothing any more is a note of the run's invocation, at its line of the baseline.
TEST_F(Zonecheck, SarifHoldsSeveralFilesInOneRun) {
  fs::copy_file(caseZone("several_faults"), dir.file("gullrock.txt"));
  fs::copy_file(caseZone("one_way_exits"), dir.file("rooms.txt"));
  // One entry a line, its fields parted by tabs. The first matches the self-exit in rooms.txt and
  // takes it out of the results; the second matches nothing and should come back as a
  // notification.
  writeFile(dir.file("accepted.txt"), "rooms.txt\tself-exit\t2\tUp\nrooms.txt\tunreachable\t1\t\n");
  Invocation invocation;
  invocation.program = ZONECHECK_EXE;
  invocation.arguments = {"--format=sarif", "--baseline=accepted.txt", "gullrock.txt", "rooms.txt"};
  invocation.workDir = dir.path();
  invocation.output = dir.file("output");
  invocation.errors = dir.file("errors");
  // The findings left after the baseline make the program exit with 1.
  EXPECT_EQ(1, runProgram(invocation).status);
  EXPECT_EQ("", readFile(invocation.errors));
  const json log = json::parse(readFile(invocation.output));
  ASSERT_EQ(1u, log["runs"].size());
  const json& run = log["runs"][0];
  std::vector<std::string> uris;
  for (const json& result : run["results"])
    uris.push_back(result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]);
  // dir.path() has no slash at its end, so one is added before the file names.
  const std::string base = "file://" + fs::absolute(dir.path()).generic_string() + "/";
  ASSERT_EQ(11u, uris.size());  // 10 in Gullrock, 1 in rooms.txt: its self-exit is accepted
  // First and last together show that the results follow the order of the files on the command
  // line.
  EXPECT_EQ(base + "gullrock.txt", uris.front());
  EXPECT_EQ(base + "rooms.txt", uris.back());
  const json& notes = run["invocations"][0]["toolExecutionNotifications"];
  // Only the stale entry may be reported; the one that matched stays silent.
  ASSERT_EQ(1u, notes.size());
  EXPECT_EQ("note", notes[0]["level"]);
  // The stale entry is the second line of accepted.txt, so the location points into the baseline
  // and not into the zone.
  expectLocation(notes[0]["locations"][0], base + "accepted.txt", 2);
  EXPECT_EQ(
      "no warning of rooms.txt matches this entry (unreachable, room 1) any more; the line can "
      "be dropped",
      notes[0]["message"]["text"]);
}

}  // namespace

/*
 * Checks how import findings and zone findings end up as diagnostics at lines of the area file.
 * Small area texts go through importAreas() and importDiagnostics(), and the result is compared as
 * one string of line and check name. The move from zone lines to area lines is tested apart from
 * the import, on a ZonePart filled in by hand.
 */
#include "zonecheck/area_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "zonecheck/report.h"

namespace {

// "LINE:name " for each diagnostic, as zone_check_test.cpp writes them.
std::string findingsOf(const std::vector<Diagnostic>& diagnostics) {
  std::string text;
  for (const Diagnostic& d : diagnostics)
    text += std::to_string(d.line) + ":" + std::string(d.name()) + " ";
  return text;
}

std::string areaFindings(const std::string& bytes, const ImportSettings& settings = {}) {
  const AreaImport import = importAreas({{"town.wld", bytes}}, settings);
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_TRUE(import.ok()) << import.error.message;
  return findingsOf(importDiagnostics(import, 0));
}

std::string rooms(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string vnum = std::to_string(1000 + i);
    text += "#" + vnum + "\nR" + vnum + "~\nD.\nD.\nD.\nD.\nD.\n~\n10 0 0\n";
    if (i + 1 < count) text += "D1\n~\n~\n0 -1 " + std::to_string(1001 + i) + "\n";
    text += "S\n";
  }
  return text + "$\n";
}

}  // namespace

TEST(AreaCheck, EveryImportFindingHasItsCheck) {
  ImportSettings split;
  split.split = true;
  const struct {
    std::string bytes;
    ImportSettings settings;
    std::string findings;
  } cases[] = {
      {"#100\nA~\nB~\n1 0 0\nD0\n~\n~\n0 -1 900\nS\n$\n", {}, "5:area-outside-exit "},
      {"#100\nA~\nB~\n1 0 0\nD7\n~\n~\n0 -1 100\nS\n$\n", {}, "5:area-dropped-exit "},
      {"#100\nA~\nB~\n1 0 0\nE\nk~\nd~\nS\n$\n", {}, "1:area-passed-over "},
      {"#100\nA~\nB~\n1 0 0\nS\n#150\nC~\nD~\n1 0 0\nS\n$\n", {}, "1:area-renumbered "},
      // Rooms of 14 lines, 8 in the zone: its line 1001 is the exit of room 124, on line 1746.
      {rooms(150), {}, "1746:area-line-limit "},
      {rooms(201), {}, "1:area-renumbered 1746:area-line-limit 2801:area-room-numbers "},
      {rooms(201), split, "1:area-renumbered 1746:area-line-limit 2796:area-split-exit "},
  };
  // Gathers the checks seen over all cases, so that an import check without a case here fails
  // below. The colon and the blank make the search match whole names only.
  std::set<Check> found;
  for (const auto& c : cases) {
    const std::string findings = areaFindings(c.bytes, c.settings);
    EXPECT_EQ(c.findings, findings);
    for (const CheckInfo& info : CHECKS)
      if (findings.find(":" + std::string(info.name) + " ") != std::string::npos)
        found.insert(info.check);
  }
  for (const CheckInfo& info : CHECKS) {
    if (isImportCheck(info.check)) {
      EXPECT_EQ(1u, found.count(info.check)) << info.name;
    }
  }
}

TEST(AreaCheck, ZoneFindingsMoveToTheAreaLinesTheirFieldsCameFrom) {
  ZonePart part;
  part.origins = {{0, 1}, {0, 2}, {0, 7}};
  std::vector<Diagnostic> diagnostics(1);
  diagnostics[0].line = 3;
  diagnostics[0].message = "Name set 3 times (lines 1–3), first on line 2, past line 1000";
  diagnostics[0].notes.push_back({2, "also on lines 1, 3"});
  placeOnAreaLines(diagnostics, part);
  EXPECT_EQ(7, diagnostics[0].line);
  EXPECT_EQ("Name set 3 times (lines 1–7), first on line 2, past line 1000",
            diagnostics[0].message);
  EXPECT_EQ(2, diagnostics[0].notes[0].line);
  EXPECT_EQ("also on lines 1, 7", diagnostics[0].notes[0].message);
}

TEST(AreaCheck, AFailedImportIsOneErrorAtItsLine) {
  const AreaImport import = importAreas({{"town.wld", "#1\nA~\nB\n"}}, {});
  EXPECT_EQ(
      "town.wld:3: error: the room's description begun here has no closing '~': the file "
      "ends first\n",
      importFailure(import));
}

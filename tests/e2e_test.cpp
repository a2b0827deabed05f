// Transcripts: each folder under tests/e2e is one case, run against the real executable in a
// fresh temporary folder with its input piped in; standard output, standard error and the exit
// status must match byte for byte.
//
// A case folder holds:
//   zone.txt         copied into the working folder (a folder of that name makes a folder)
//   files/           its contents copied into the working folder, for zone files named on
//                    the command line
//   input            the typed input (none: empty input)
//   expected         the exact standard output
//   expected_stderr  the exact standard error (none: empty)
//   status           the exit status (none: 0)
//   stdin_closed     marker: standard input is closed instead of piped
//   stdin_folder     marker: standard input is a folder, so that reading it fails
//   stdout_full      marker: standard output is /dev/full; `expected` is not compared
//   command          the program and its arguments, one per line (none: quorbuilder alone);
//                    the program is quorbuilder or zonecheck
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(E2E_CASES_DIR))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesExactly) {
  const fs::path folder = fs::path(E2E_CASES_DIR) / GetParam();
  TempDir work;
  Invocation invocation;
  invocation.program = QUORBUILDER_EXE;
  std::istringstream command(readFile((folder / "command").string()));
  for (std::string word; std::getline(command, word);) {
    if (invocation.arguments.empty() && word == "zonecheck" &&
        invocation.program == QUORBUILDER_EXE) {
      invocation.program = ZONECHECK_EXE;
    } else if (!(invocation.arguments.empty() && word == "quorbuilder")) {
      invocation.arguments.push_back(word);
    }
  }
  invocation.workDir = work.file("cwd");
  fs::create_directory(invocation.workDir);
  const fs::path zone = folder / "zone.txt";
  if (fs::is_directory(zone)) {
    fs::create_directory(invocation.workDir + "/zone.txt");
  } else if (fs::exists(zone)) {
    fs::copy_file(zone, invocation.workDir + "/zone.txt");
  }
  if (fs::is_directory(folder / "files"))
    fs::copy(folder / "files", invocation.workDir, fs::copy_options::recursive);
  if (fs::exists(folder / "stdin_closed")) {
    invocation.input = Invocation::CLOSED;
  } else if (fs::exists(folder / "stdin_folder")) {
    invocation.input = Invocation::FOLDER;
  } else if (fs::exists(folder / "input")) {
    invocation.input = (folder / "input").string();
  }
  const bool outputFull = fs::exists(folder / "stdout_full");
  invocation.output = outputFull ? "/dev/full" : work.file("out");
  invocation.errors = work.file("err");

  const ProgramRun run = runProgram(invocation);
  ASSERT_FALSE(run.timedOut) << "killed after " << invocation.timeLimit.count() << " s";
  const std::string statusText = readFile((folder / "status").string());
  EXPECT_EQ(statusText.empty() ? 0 : std::stoi(statusText), run.status);
  const std::string expectedErrors = readFile((folder / "expected_stderr").string());
  const std::string errors = readFile(invocation.errors);
  EXPECT_EQ(expectedErrors, errors) << describeDifference(expectedErrors, errors);
  if (!outputFull) {
    const std::string expected = readFile((folder / "expected").string());
    const std::string output = readFile(invocation.output);
    EXPECT_TRUE(expected == output) << describeDifference(expected, output);
  }
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(E2e, Transcript, testing::ValuesIn(caseNames()), testName);

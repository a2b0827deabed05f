// Transcripts: each folder under tests/e2e/quorbuilder and tests/e2e/zonecheck is one case, run
// against the real executable in a fresh temporary folder with its input piped in; standard
// output, standard error and the exit status must match byte for byte.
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
//   *.windows        replaces the file of that name when the programs are Windows ones, where
//                    the system's own error texts differ
//
// Options, after GoogleTest's own, to run the Windows programs:
//   --quorbuilder=PATH, --zonecheck=PATH   the programs to run (default: this build's)
//   --launcher=PATH                        starts each program through PATH (such as wine)
//   --windows                              Windows' text mode: each LF of `expected` and
//                                          `expected_stderr` is read as CR LF, and the cases'
//                                          .windows files are used
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The cases as PROGRAM/NAME, from the folder of the program each one is about.
std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const std::string program : {"quorbuilder", "zonecheck"})
    for (const auto& entry : fs::directory_iterator(fs::path(E2E_CASES_DIR) / program))
      if (entry.is_directory()) names.push_back(program + "/" + entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The programs under test and how they are run; set from the options.
struct Programs {
  std::string quorbuilder = QUORBUILDER_EXE;
  std::string zonecheck = ZONECHECK_EXE;
  std::string launcher;
  bool windows = false;
} programs;

// A file of the case: its Windows form where one is wanted and exists.
std::string caseFile(const fs::path& folder, const std::string& name) {
  const fs::path windowsFile = folder / (name + ".windows");
  return readFile(
      (programs.windows && fs::exists(windowsFile) ? windowsFile : folder / name).string());
}

// An expected output as the program writes it: in Windows' text mode every LF goes out as
// CR LF, a CR already before it included.
std::string expectedOutput(const fs::path& folder, const std::string& name) {
  std::string text = caseFile(folder, name);
  if (!programs.windows) return text;
  std::string converted;
  for (const char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

// What a case folder may hold, each also as NAME.windows: anything else (a misspelt "expect",
// say) fails the case, so that a folder cannot pass by not being read.
bool isCaseEntry(std::string name) {
  static const char* const ENTRIES[] = {
      "zone.txt", "files",        "input",        "expected",    "expected_stderr",
      "status",   "stdin_closed", "stdin_folder", "stdout_full", "command",
  };
  const std::string windows = ".windows";
  if (name.size() > windows.size() &&
      name.compare(name.size() - windows.size(), windows.size(), windows) == 0)
    name.resize(name.size() - windows.size());
  return std::find(std::begin(ENTRIES), std::end(ENTRIES), name) != std::end(ENTRIES);
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesExactly) {
  const fs::path folder = fs::path(E2E_CASES_DIR) / GetParam();
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(isCaseEntry(name)) << "unknown entry in the case folder: " << name;
  }
  ASSERT_TRUE(fs::exists(folder / "expected") || fs::exists(folder / "stdout_full"))
      << "the case folder has no expected output";
  TempDir work;
  Invocation invocation;
  invocation.program = programs.quorbuilder;
  invocation.launcher = programs.launcher;
  std::istringstream command(caseFile(folder, "command"));
  bool named = false;
  std::string program = "quorbuilder";
  for (std::string word; std::getline(command, word);) {
    if (!named && (word == "zonecheck" || word == "quorbuilder")) {
      program = word;
      if (word == "zonecheck") invocation.program = programs.zonecheck;
    } else {
      invocation.arguments.push_back(word);
    }
    named = true;
  }
  EXPECT_EQ(folder.parent_path().filename().string(), program)
      << "the case runs a program other than the one its folder is for";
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
  const std::string statusText = caseFile(folder, "status");
  EXPECT_EQ(statusText.empty() ? 0 : std::stoi(statusText), run.status);
  const std::string expectedErrors = expectedOutput(folder, "expected_stderr");
  const std::string errors = readFile(invocation.errors);
  EXPECT_EQ(expectedErrors, errors) << describeDifference(expectedErrors, errors);
  if (!outputFull) {
    const std::string expected = expectedOutput(folder, "expected");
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

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const auto value = [&](const char* option, std::string& into) {
      const std::size_t length = std::strlen(option);
      if (std::strncmp(argv[i], option, length) != 0) return false;
      into = argv[i] + length;
      return true;
    };
    if (value("--quorbuilder=", programs.quorbuilder) ||
        value("--zonecheck=", programs.zonecheck) || value("--launcher=", programs.launcher))
      continue;
    if (std::strcmp(argv[i], "--windows") == 0) {
      programs.windows = true;
      continue;
    }
    std::cerr << "e2e_tests: unknown option " << argv[i] << '\n';
    return 2;
  }
  return RUN_ALL_TESTS();
}

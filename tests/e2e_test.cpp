// Transcripts: each folder under tests/e2e is one case, run against the real executable in a
// fresh temporary folder with its input piped in; standard output, standard error and the exit
// status must match byte for byte.
//
// A case folder holds:
//   zone.txt         copied into the working folder (a folder of that name makes a folder)
//   input            the typed input (none: empty input)
//   expected         the exact standard output
//   expected_stderr  the exact standard error (none: empty)
//   status           the exit status (none: 0)
//   stdin_closed     marker: standard input is closed instead of piped
//   stdin_folder     marker: standard input is a folder, so that reading it fails
//   stdout_full      marker: standard output is /dev/full; `expected` is not compared
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr auto TIME_LIMIT = std::chrono::seconds(120);

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(E2E_CASES_DIR))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Outcome {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string output, errors;
};

void redirect(const std::string& path, int flags, int target) {
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(126);
  ::close(fd);
}

Outcome runCase(const fs::path& folder) {
  TempDir work;
  const std::string cwd = work.file("cwd");
  fs::create_directory(cwd);
  const fs::path zone = folder / "zone.txt";
  if (fs::is_directory(zone)) {
    fs::create_directory(cwd + "/zone.txt");
  } else if (fs::exists(zone)) {
    fs::copy_file(zone, cwd + "/zone.txt");
  }
  const fs::path input = folder / "input";
  const std::string outPath = fs::exists(folder / "stdout_full") ? "/dev/full" : work.file("out");
  const std::string errPath = work.file("err");

  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    if (fs::exists(folder / "stdin_closed")) {
      ::close(STDIN_FILENO);
    } else if (fs::exists(folder / "stdin_folder")) {
      redirect(".", O_RDONLY | O_DIRECTORY, STDIN_FILENO);
    } else {
      redirect(fs::exists(input) ? input.string() : "/dev/null", O_RDONLY, STDIN_FILENO);
    }
    redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    ::execl(QUORBUILDER_EXE, "quorbuilder", static_cast<char*>(nullptr));
    ::_exit(127);
  }

  Outcome run;
  const auto deadline = std::chrono::steady_clock::now() + TIME_LIMIT;
  int wstatus = 0;
  while (::waitpid(child, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &wstatus, 0);
      ADD_FAILURE() << "the program ran longer than the time limit and was killed";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (outPath != "/dev/full") run.output = readFile(outPath);
  run.errors = readFile(errPath);
  return run;
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesExactly) {
  const fs::path folder = fs::path(E2E_CASES_DIR) / GetParam();
  const Outcome run = runCase(folder);

  const std::string statusText = readFile((folder / "status").string());
  EXPECT_EQ(statusText.empty() ? 0 : std::stoi(statusText), run.status);
  const std::string expectedErrors = readFile((folder / "expected_stderr").string());
  EXPECT_EQ(expectedErrors, run.errors) << describeDifference(expectedErrors, run.errors);
  if (!fs::exists(folder / "stdout_full")) {
    const std::string expected = readFile((folder / "expected").string());
    EXPECT_TRUE(expected == run.output) << describeDifference(expected, run.output);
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

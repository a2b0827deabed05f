// zonecheck --watch through the real executable: it checks again after each save (a change, a
// deleted file, a file saved twice quickly), draws the map again, clears only a terminal, and
// ends at Ctrl-C. Also measures the time from a save to its report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* WATCHING = "Watching for file changes.\n";
const std::string HALL =
    "ZoneNumber\t1\n0Name\tHall\n0Description\tD\n0North\t1\n1Name\tYard\n1Description\tY\n"
    "1South\t0\n";

// zonecheck --watch running in `dir`, its output read as it comes.
class Watching {
 public:
  // Starts it with `arguments` after --watch; on a pseudo-terminal when `terminal`.
  Watching(const TempDir& dir, const std::vector<std::string>& arguments, bool terminal = false) {
    std::vector<std::string> words = {ZONECHECK_EXE, "--watch"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    int errors[2] = {-1, -1};
    if (::pipe(errors) != 0) return;
    int out[2] = {-1, -1};
    if (terminal) {
      pid_ = ::forkpty(&out[0], nullptr, nullptr, nullptr);
    } else {
      if (::pipe(out) != 0) return;
      pid_ = ::fork();
    }
    if (pid_ == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
      if (!terminal) ::dup2(out[1], STDOUT_FILENO);
      ::dup2(errors[1], STDERR_FILENO);
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (!terminal) ::close(out[1]);
    ::close(errors[1]);
    out_ = out[0];
    errors_ = errors[0];
  }
  ~Watching() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (errors_ >= 0) ::close(errors_);
  }
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;

  // Reads until standard output holds `text` `times` times; false after `limit`.
  bool waitFor(const std::string& text, int times, milliseconds limit = milliseconds(5000)) {
    const auto deadline = Clock::now() + limit;
    while (count(text) < times) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // Reads what comes within `span`.
  void readFor(milliseconds span) {
    const auto deadline = Clock::now() + span;
    for (auto left = span; left.count() > 0;
         left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now())) {
      if (!readSome(static_cast<int>(left.count()))) break;
    }
  }
  int count(const std::string& text) const {
    int found = 0;
    for (std::size_t at = output_.find(text); at != std::string::npos;
         at = output_.find(text, at + text.size()))
      ++found;
    return found;
  }
  // Presses Ctrl-C; gives back the exit status, or -1 when it did not end within 5 seconds.
  int interrupt() {
    ::kill(pid_, SIGINT);
    const auto deadline = Clock::now() + milliseconds(5000);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return -1;
      std::this_thread::sleep_for(milliseconds(5));
    }
    ended_ = true;
    readFor(milliseconds(50));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }
  const std::string& errors() const { return errorText_; }

 private:
  // Waits up to `ms` for bytes on either stream and keeps them; false when neither has any.
  bool readSome(int ms) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {errors_, POLLIN, 0}};
    if (::poll(fds, 2, ms) <= 0) return false;
    bool any = false;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) continue;
      (i == 0 ? output_ : errorText_).append(buffer, static_cast<std::size_t>(got));
      any = true;
    }
    return any;
  }

  pid_t pid_ = -1;
  int out_ = -1, errors_ = -1;
  bool ended_ = false;
  std::string output_, errorText_;
};

// Saves `text` as an editor that writes in place does.
void save(const TempDir& dir, const std::string& name, const std::string& text) {
  writeFile(dir.file(name), text);
}

}  // namespace

TEST(Watch, ChecksAgainAfterASaveAndEndsAtCtrlC) {
  TempDir dir;
  save(dir, "zone.txt", HALL);
  Watching watch(dir, {"zone.txt"});
  ASSERT_TRUE(watch.waitFor(WATCHING, 1)) << watch.output();
  save(dir, "zone.txt", HALL + "1East\t7\n");
  ASSERT_TRUE(watch.waitFor(WATCHING, 2)) << watch.output();
  EXPECT_EQ(130, watch.interrupt());  // as a shell tells a program that SIGINT ended
  EXPECT_EQ(
      "Starting a check in watch mode...\n"
      "zone.txt: 2 rooms defined, 0 errors, 0 warnings\n"
      "Found 0 errors and 0 warnings. Watching for file changes.\n"
      "File change detected. Starting a check...\n"
      "zone.txt:8: error: exit East of room 1 leads to room 7, which no line defines; it shows "
      "as ***FREE***\n"
      "zone.txt: 2 rooms defined, 1 error, 0 warnings\n"
      "Found 1 error and 0 warnings. Watching for file changes.\n",
      watch.output());
  EXPECT_EQ("", watch.errors());
}

// Deleted, the file is an error until it comes back; a file saved twice quickly is checked
// once, as it was last saved.
TEST(Watch, TellsADeletedFileAndChecksAFileSavedTwiceOnce) {
  TempDir dir;
  save(dir, "zone.txt", HALL);
  save(dir, "other.txt", HALL);
  Watching watch(dir, {"zone.txt", "other.txt"});
  ASSERT_TRUE(watch.waitFor(WATCHING, 1)) << watch.output();
  std::filesystem::remove(dir.file("zone.txt"));
  ASSERT_TRUE(watch.waitFor(WATCHING, 2)) << watch.output();
  EXPECT_EQ(1, watch.count("2 files, 1 not read: 2 rooms defined, 0 errors, 0 warnings\n"
                           "Found 1 error and 0 warnings. Watching"))
      << watch.output();
  EXPECT_EQ("zonecheck: cannot read zone.txt: No such file or directory\n", watch.errors());

  const auto firstSave = std::chrono::steady_clock::now();
  save(dir, "zone.txt", HALL + "1East\t7\n");
  std::this_thread::sleep_for(milliseconds(2));
  save(dir, "zone.txt", HALL + "1West\t8\n");
  const auto apart = std::chrono::steady_clock::now() - firstSave;
  ASSERT_TRUE(watch.waitFor(WATCHING, 3)) << watch.output();
  watch.readFor(milliseconds(500));  // a fourth check would come within this
  // Saves closer together than a poll are checked once. A machine busy enough to hold the two
  // saves a poll apart may see the first one settle: then it is checked too, and only then.
  if (apart < milliseconds(40)) {
    EXPECT_EQ(3, watch.count(WATCHING)) << watch.output();
    EXPECT_EQ(0, watch.count("East of room 1")) << watch.output();
  } else {
    EXPECT_LE(watch.count(WATCHING), 4) << watch.output();
  }
  EXPECT_EQ(1, watch.count("zone.txt:8: error: exit West of room 1 leads to room 8"))
      << watch.output();
  EXPECT_EQ(130, watch.interrupt());
}

// With a map option the map is drawn again into its -o file, whole each time.
TEST(Watch, DrawsTheMapAgainIntoItsFile) {
  TempDir dir;
  save(dir, "zone.txt", HALL);
  Watching watch(dir, {"--svg", "zone.txt", "-o", "map.svg"});
  ASSERT_TRUE(watch.waitFor(WATCHING, 1)) << watch.output();
  EXPECT_EQ("Starting a check in watch mode...\nWrote map.svg. Watching for file changes.\n",
            watch.output());
  std::string map = readFile(dir.file("map.svg"));
  EXPECT_NE(std::string::npos, map.find(">Yard<")) << map;
  save(dir, "zone.txt", HALL + "1Name\tCourtyard\n");
  ASSERT_TRUE(watch.waitFor(WATCHING, 2)) << watch.output();
  map = readFile(dir.file("map.svg"));
  EXPECT_NE(std::string::npos, map.find(">Courtyard<")) << map;
  EXPECT_EQ("</svg>\n", map.substr(map.size() - 7));
  EXPECT_EQ(130, watch.interrupt());
}

// Only a terminal is cleared before each check: a log or an editor's pipe keeps every one.
TEST(Watch, ClearsTheScreenOnATerminalOnly) {
  TempDir dir;
  save(dir, "zone.txt", HALL);
  Watching terminal(dir, {"zone.txt"}, true);
  ASSERT_TRUE(terminal.waitFor("Watching for file changes.", 1)) << terminal.output();
  EXPECT_EQ(0u, terminal.output().find("\033[H\033[2JStarting a check in watch mode...\r\n"))
      << terminal.output();
  EXPECT_EQ(130, terminal.interrupt());

  Watching piped(dir, {"zone.txt"});
  ASSERT_TRUE(piped.waitFor(WATCHING, 1)) << piped.output();
  EXPECT_EQ(std::string::npos, piped.output().find('\033'));
  EXPECT_EQ(130, piped.interrupt());
}

// The figure: from the end of a save to the end of its report, over several saves.
TEST(Watch, ReportsASaveWithinAFewPolls) {
  TempDir dir;
  save(dir, "zone.txt", HALL);
  Watching watch(dir, {"zone.txt"});
  ASSERT_TRUE(watch.waitFor(WATCHING, 1)) << watch.output();
  std::vector<double> times;
  for (int i = 0; i < 8; ++i) {
    // Saves land at different points of the poll.
    std::this_thread::sleep_for(milliseconds(37 * i % 100));
    const auto saved = Clock::now();
    save(dir, "zone.txt", HALL + "0Sector\t" + std::to_string(i) + "\n");
    ASSERT_TRUE(watch.waitFor(WATCHING, i + 2)) << watch.output();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - saved).count());
  }
  std::sort(times.begin(), times.end());
  std::cout << "watch: from save to report " << times.front() << " to " << times.back()
            << " ms, median " << times[times.size() / 2] << " ms\n";
  EXPECT_LT(times.back(), 1000.0);
  EXPECT_EQ(130, watch.interrupt());
}

// The key-press pause on a real (pseudo-)terminal: it waits for exactly one key without echo,
// does not wait when input was typed ahead, and the terminal's settings afterwards are those
// from before, however the wait ends. The program runs as under a login shell: in a process
// group of its own, in the terminal's foreground, with a session leader as its parent; the
// pause's exit() case runs it in a child of the test itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/key_press.h"
#include "test_support.h"

namespace {

const char PAUSE_PROMPT[] = "Press any key to continue . . .";
const char ROOM_PROMPT[] = "o 00[0:0]>";
const char INFO_END[] = "oldarguments:";
const char FIRST_COMMAND_INFO[] = "rawinput:     info";  // `info` was read whole

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool inSingleKeyMode(const termios& settings) { return (settings.c_lflag & (ICANON | ECHO)) == 0; }

// The milliseconds left until `deadline`, at least 0.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// How the program is started.
struct Start {
  std::vector<int> ignored;  // signals its parent set to be ignored
  int output = -1;           // its standard output, when not the terminal
  int outputReader = -1;     // the other end of that pipe, which only the test holds
};

// The session leader's part: starts the program and reports its process id, then every
// change of its state (stopped, continued, ended) on `reports`. Never returns.
[[noreturn]] void leadSession(int slave, int reports, const std::string& dir, const Start& how) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  const pid_t program = ::fork();
  if (program == 0) {
    ::setpgid(0, 0);
    // A process group that is not yet in the foreground takes the terminal, as a shell's
    // child does.
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(slave, ::getpid());
    ::signal(SIGTTOU, SIG_DFL);
    for (const int signal : how.ignored) ::signal(signal, SIG_IGN);
    const rlimit noCore = {0, 0};  // the signals that dump core do it quickly
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(how.output >= 0 ? how.output : slave, STDOUT_FILENO);
    ::dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) ::close(slave);
    if (how.output > STDERR_FILENO) ::close(how.output);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execl(QUORBUILDER_EXE, "quorbuilder", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(program, program);
  const int id = program;
  if (::write(reports, &id, sizeof id) != sizeof id) ::_exit(1);
  for (;;) {
    int status = 0;
    const pid_t changed = ::waitpid(program, &status, WUNTRACED | WCONTINUED);
    if (changed < 0 && errno == EINTR) continue;
    if (changed < 0) ::_exit(1);
    if (::write(reports, &status, sizeof status) != sizeof status) ::_exit(1);
    if (WIFEXITED(status) || WIFSIGNALED(status)) ::_exit(0);
  }
}

class PausePty : public testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir.file("zone.txt"), "0Name\tHall\n");
    ASSERT_EQ(0, ::openpty(&master, &slave, nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ::tcgetattr(slave, &before));
  }

  void TearDown() override {
    stop();
    ::close(master);
    ::close(slave);
  }

  // Starts the program on the terminal, or with its output where `how` says.
  void start(const Start& how = {}) {
    int pipeEnds[2];
    ASSERT_EQ(0, ::pipe2(pipeEnds, O_CLOEXEC));
    session = ::fork();
    ASSERT_GE(session, 0);
    if (session == 0) {
      if (how.outputReader >= 0) ::close(how.outputReader);
      ::close(master);
      ::close(pipeEnds[0]);
      leadSession(slave, pipeEnds[1], dir.path(), how);
    }
    ::close(pipeEnds[1]);
    reports = pipeEnds[0];
    int id = -1;
    ASSERT_TRUE(nextReport(id)) << "the session leader did not start the program";
    program = id;
  }

  // Ends the program, if it still runs, and its session leader.
  void stop() {
    if (program > 0) ::kill(program, SIGKILL);
    if (session > 0) {
      ::kill(session, SIGKILL);
      ::waitpid(session, nullptr, 0);
    }
    if (reports >= 0) ::close(reports);
    program = session = -1;
    reports = -1;
  }

  // Ends this program and starts a fresh one on a fresh screen.
  void restart(const Start& how = {}) {
    stop();
    screen.clear();
    start(how);
  }

  // Reads the session leader's next report, waiting `seconds` at most.
  bool nextReport(int& value, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::size_t got = 0;
    char* into = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
      pollfd pfd = {reports, POLLIN, 0};
      if (::poll(&pfd, 1, millisecondsUntil(deadline)) <= 0) return false;
      const ssize_t n = ::read(reports, into + got, sizeof value - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  }

  // The program's next change of state: stopped, continued or ended; -1 when none came.
  int nextStatus() {
    int status = -1;
    return nextReport(status) ? status : -1;
  }

  // Waits for the program to end and gives its status; -1 when it did not end in time.
  int waitForExit() {
    for (;;) {
      const int status = nextStatus();
      if (status == -1 || WIFEXITED(status) || WIFSIGNALED(status)) return status;
    }
  }

  // Reads from the terminal until `text` has appeared or `seconds` have passed.
  bool readUntil(const std::string& text, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (screen.find(text) == std::string::npos) {
      const int left = millisecondsUntil(deadline);
      if (left == 0) return false;
      pollfd pfd = {master, POLLIN, 0};
      if (::poll(&pfd, 1, left) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) return false;
      screen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  // Waits for the terminal to be in single-key mode, 20 seconds at most.
  bool waitForSingleKeyMode() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!inSingleKeyMode(now())) {
      if (millisecondsUntil(deadline) == 0) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  termios now() {
    termios settings{};
    ::tcgetattr(slave, &settings);
    return settings;
  }

  void type(const std::string& keys) {
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), ::write(master, keys.data(), keys.size()));
  }

  // Waits for the dump of a typed `info`, and gives its first line: the command as read.
  std::string firstCommandSeen() {
    if (!readUntil(INFO_END)) return "(no info dump) " + screen;
    const std::size_t at = screen.find("rawinput:");
    return screen.substr(at, screen.find("\r\n", at) - at);
  }

  // Quits and expects a clean exit.
  void quit() {
    type("quit\n");
    const int status = waitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
  }

  TempDir dir;
  int master = -1, slave = -1;
  pid_t session = -1;  // stands in for the login shell
  pid_t program = -1;  // quorbuilder itself
  int reports = -1;    // what the session leader reports
  termios before{};
  std::string screen;
};

}  // namespace

TEST_F(PausePty, WaitsForOneKeyWithoutEchoAndRestoresTheTerminal) {
  start();
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  // Still waiting a moment later, with echo and line editing off.
  EXPECT_FALSE(readUntil("Starting Emulation Engine", 1)) << screen;
  EXPECT_TRUE(inSingleKeyMode(now()));

  type("x");
  ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
  EXPECT_TRUE(sameSettings(before, now()));
  EXPECT_NE(std::string::npos, screen.find(". . .\r\nStarting Emulation Engine"))
      << "the key press was echoed: " << screen;
  quit();
}

// Every signal whose default ends the program: typed on the terminal or sent.
TEST_F(PausePty, RestoresTheTerminalWhenASignalEndsTheWait) {
  const int signals[] = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGPIPE,   SIGUSR1,
                         SIGUSR2, SIGALRM, SIGXCPU, SIGABRT, SIGVTALRM, SIGRTMIN};
  for (const int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    restart();
    // The prompt shows once the pause is in single-key mode and its handlers are in.
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    if (signal == SIGINT) {
      type("\x03");  // Ctrl-C on the terminal
    } else if (signal == SIGQUIT) {
      type("\x1c");  // Ctrl-backslash
    } else {
      ::kill(program, signal);
    }
    const int status = waitForExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(signal, WTERMSIG(status));
    EXPECT_TRUE(sameSettings(before, now()));
  }
}

// The prompt meets a pipe that was closed, as in `quorbuilder | head -n 14`. Whether the
// reader goes just before the prompt or just after it, the program ends by SIGPIPE with the
// terminal as it was.
TEST_F(PausePty, RestoresTheTerminalWhenThePromptMeetsAClosedPipe) {
  int pipeEnds[2];
  ASSERT_EQ(0, ::pipe2(pipeEnds, O_CLOEXEC));
  start({{}, pipeEnds[1], pipeEnds[0]});
  ::close(pipeEnds[1]);
  std::string shown;
  while (shown.find("Completed Decryption!") == std::string::npos) {
    char buffer[4096];
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0) << shown;
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = -1;
  if (!nextReport(status, 2)) {
    type("x");  // the prompt went out first: the key, and then the next write meets the pipe
    status = waitForExit();
  }
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(SIGPIPE, WTERMSIG(status));
  EXPECT_TRUE(sameSettings(before, now()));
}

// With SIGPIPE ignored, the prompt that cannot be written is not waited on: `quit` is read
// as the first command, and the program says that it could not write.
TEST_F(PausePty, DoesNotWaitWhenThePromptCannotBeWritten) {
  int pipeEnds[2];
  ASSERT_EQ(0, ::pipe2(pipeEnds, O_CLOEXEC));
  ::close(pipeEnds[0]);
  start({{SIGPIPE}, pipeEnds[1]});
  ::close(pipeEnds[1]);
  type("quit\n");
  const int status = waitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(1, WEXITSTATUS(status));
  EXPECT_TRUE(readUntil("quorbuilder: cannot write standard output")) << screen;
  EXPECT_TRUE(sameSettings(before, now()));
}

// Each key is typed together with the first command, as a fast typist's keys arrive.
TEST_F(PausePty, TakesOneWholeKeyPressAndNothingOfTheFirstCommand) {
  const struct {
    const char* name;
    std::string bytes;
  } keys[] = {
      {"up arrow", "\x1b[A"},  {"F1", "\x1bOP"}, {"Home", "\x1b[1~"},
      {"e acute", "\xc3\xa9"}, {"x", "x"},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    restart();
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    type(key.bytes + "info\n");
    EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
    EXPECT_EQ(std::string::npos, screen.find("Arglebargle")) << screen;
    EXPECT_TRUE(sameSettings(before, now()));
    quit();
  }
}

TEST_F(PausePty, TakesALoneEscAsOneKey) {
  start();
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  type("\x1b");
  ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
  type("info\n");
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  quit();
}

TEST_F(PausePty, DoesNotWaitForInputTypedAhead) {
  const struct {
    const char* name;
    std::string ahead, echo, after;  // typed before the program starts, and at its prompt
  } cases[] = {
      {"a whole line", "info\n", "info\r\n", ""},
      {"a line begun", "inf", "inf", "o\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stop();
    screen.clear();
    type(c.ahead);
    // Its echo shows that the terminal has taken it in.
    ASSERT_TRUE(readUntil(c.echo)) << screen;
    start();
    ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
    type(c.after);
    EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
    EXPECT_TRUE(sameSettings(before, now()));
    quit();
  }
}

TEST_F(PausePty, DoesNotWaitWhenTheShellHoldsInputAlready) {
  start();
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  // The key and two commands at once: `load` pauses again, with `info` read already.
  type("xload\ninfo\n");
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  EXPECT_NE(std::string::npos, screen.find("oldinput:     load")) << screen;
  EXPECT_TRUE(sameSettings(before, now()));
  quit();
}

TEST_F(PausePty, RestoresTheTerminalWhenStoppedAndWaitsOnOnceContinued) {
  for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(strsignal(signal));
    restart();
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    if (signal == SIGTSTP) {
      type("\x1a");  // Ctrl-Z on the terminal
    } else {
      ::kill(program, signal);
    }
    const int stopped = nextStatus();
    ASSERT_TRUE(stopped != -1 && WIFSTOPPED(stopped)) << stopped;
    EXPECT_EQ(signal, WSTOPSIG(stopped));
    EXPECT_TRUE(sameSettings(before, now()));

    ::kill(program, SIGCONT);  // what `fg` sends
    const int continued = nextStatus();
    // NOLINTNEXTLINE(misc-redundant-expression): WIFCONTINUED is glibc's macro, not a repetition
    ASSERT_TRUE(continued != -1 && WIFCONTINUED(continued)) << continued;
    ASSERT_TRUE(waitForSingleKeyMode());
    EXPECT_FALSE(readUntil("Starting Emulation Engine", 1)) << screen;

    type("xinfo\n");
    EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
    EXPECT_TRUE(sameSettings(before, now()));
    quit();
  }
}

TEST_F(PausePty, KeepsAnInterruptIgnoredByTheParentIgnored) {
  start({{SIGINT}});
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  type("\x03");  // Ctrl-C: ignored, and not a key press either
  type("xinfo\n");
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  EXPECT_TRUE(sameSettings(before, now()));
  quit();
}

// exit(), from wherever it is called while the pause waits, leaves the terminal as it was.
TEST_F(PausePty, RestoresTheTerminalWhenExitIsCalledDuringTheWait) {
  std::fflush(stdout);  // what the test printed so far is not printed twice
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(slave, STDIN_FILENO);
    const KeyWait wait(consoleInput());
    termios during{};
    ::tcgetattr(STDIN_FILENO, &during);
    std::exit(inSingleKeyMode(during) ? 3 : 4);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(3, WEXITSTATUS(status)) << "the pause did not put the terminal in single-key mode";
  EXPECT_TRUE(sameSettings(before, now()));
}

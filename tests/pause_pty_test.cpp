// The key-press pause on a real (pseudo-)terminal: it waits for one key without echo, and the
// terminal's settings afterwards are those from before, however the wait ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "test_support.h"

namespace {

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class PausePty : public testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir.file("zone.txt"), "0Name\tHall\n");
    ASSERT_EQ(0, ::openpty(&master, &slave, nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ::tcgetattr(slave, &before));
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(master);
      ::setsid();
      ::ioctl(slave, TIOCSCTTY, 0);
      ::dup2(slave, STDIN_FILENO);
      ::dup2(slave, STDOUT_FILENO);
      ::dup2(slave, STDERR_FILENO);
      if (slave > STDERR_FILENO) ::close(slave);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
      ::execl(QUORBUILDER_EXE, "quorbuilder", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  void TearDown() override {
    if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    ::close(master);
    ::close(slave);
  }

  // Reads from the terminal until `text` has appeared or `seconds` have passed.
  bool readUntil(const std::string& text, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (screen.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd pfd = {master, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) return false;
      screen.append(buffer, static_cast<std::size_t>(n));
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

  int waitForExit() {
    int status = 0;
    ::waitpid(child, &status, 0);
    child = -1;
    return status;
  }

  TempDir dir;
  int master = -1, slave = -1;
  pid_t child = -1;
  termios before{};
  std::string screen;
};

}  // namespace

TEST_F(PausePty, WaitsForOneKeyWithoutEchoAndRestoresTheTerminal) {
  ASSERT_TRUE(readUntil("Press any key to continue . . .")) << screen;
  // Still waiting a moment later, with echo and line editing off.
  EXPECT_FALSE(readUntil("Starting Emulation Engine", 1)) << screen;
  EXPECT_EQ(0u, now().c_lflag & (ICANON | ECHO));

  type("x");
  ASSERT_TRUE(readUntil("o 00[0:0]>")) << screen;
  EXPECT_TRUE(sameSettings(before, now()));
  EXPECT_NE(std::string::npos, screen.find(". . .\r\nStarting Emulation Engine"))
      << "the key press was echoed: " << screen;

  type("quit\n");
  const int status = waitForExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST_F(PausePty, RestoresTheTerminalWhenASignalEndsTheWait) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    if (signal != SIGINT) {
      TearDown();
      screen.clear();
      SetUp();
    }
    ASSERT_TRUE(readUntil("Press any key to continue . . .")) << screen;
    readUntil("never printed", 1);  // let the program settle into its wait
    if (signal == SIGINT) {
      type("\x03");  // Ctrl-C on the terminal
    } else {
      ::kill(child, SIGTERM);
    }
    const int status = waitForExit();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(signal, WTERMSIG(status));
    EXPECT_TRUE(sameSettings(before, now()));
  }
}

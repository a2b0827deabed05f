// The pseudo-terminal session that the pty tests run the program in.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "test_support.h"

namespace {

// The milliseconds left until `deadline`, at least 0.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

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
    // As a login shell starts it, whatever this test was started with (a shell's `&` ignores
    // SIGINT and SIGQUIT), but for the signals the test has its parent ignore.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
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

// The line editor's mode, made of the settings the terminal had.
termios editingMode(termios settings) {
  settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  settings.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

// Polls `holds` every 5 ms, 20 seconds at most.
template <typename Condition>
bool within20Seconds(Condition holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!holds()) {
    if (millisecondsUntil(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Each test's own folder, for the zone file.
TempDir* folder = nullptr;

}  // namespace

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool inSingleKeyMode(const termios& settings) { return (settings.c_lflag & (ICANON | ECHO)) == 0; }

void PtySession::SetUp() {
  folder = new TempDir;
  dir_ = folder->path();
  writeFile(folder->file("zone.txt"), zone);
  ASSERT_EQ(0, ::openpty(&master, &slave, nullptr, nullptr, nullptr));
  ASSERT_EQ(0, ::tcgetattr(slave, &before));
}

void PtySession::TearDown() {
  stop();
  ::close(master);
  ::close(slave);
  delete folder;
  folder = nullptr;
}

void PtySession::start(const Start& how) {
  writeFile(dir_ + "/zone.txt", zone);
  int pipeEnds[2];
  ASSERT_EQ(0, ::pipe2(pipeEnds, O_CLOEXEC));
  session = ::fork();
  ASSERT_GE(session, 0);
  if (session == 0) {
    if (how.outputReader >= 0) ::close(how.outputReader);
    ::close(master);
    ::close(pipeEnds[0]);
    leadSession(slave, pipeEnds[1], dir_, how);
  }
  ::close(pipeEnds[1]);
  reports = pipeEnds[0];
  int id = -1;
  ASSERT_TRUE(nextReport(id)) << "the session leader did not start the program";
  program = id;
}

void PtySession::stop() {
  if (program > 0) ::kill(program, SIGKILL);
  if (session > 0) {
    ::kill(session, SIGKILL);
    ::waitpid(session, nullptr, 0);
  }
  if (reports >= 0) ::close(reports);
  program = session = -1;
  reports = -1;
}

void PtySession::restart(const Start& how) {
  stop();
  freshScreen();
  start(how);
}

bool PtySession::nextReport(int& value, int seconds) {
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

int PtySession::nextStatus() {
  int status = -1;
  return nextReport(status) ? status : -1;
}

int PtySession::waitForExit() {
  for (;;) {
    const int status = nextStatus();
    if (status == -1 || WIFEXITED(status) || WIFSIGNALED(status)) return status;
  }
}

bool PtySession::readUntil(const std::string& text, int seconds) {
  return readUntilScreen([&] { return screen.find(text) != std::string::npos; }, seconds);
}

bool PtySession::readUntilScreen(const std::function<bool()>& done, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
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

termios PtySession::now() {
  termios settings{};
  ::tcgetattr(slave, &settings);
  return settings;
}

bool PtySession::waitForSingleKeyMode() {
  return within20Seconds([&] { return inSingleKeyMode(now()); });
}

bool PtySession::waitForEditing() {
  return within20Seconds([&] { return sameSettings(editingMode(before), now()); });
}

void PtySession::type(const std::string& keys) {
  ASSERT_EQ(static_cast<ssize_t>(keys.size()), ::write(master, keys.data(), keys.size()));
}

void PtySession::sendSignal(int signal) {
  if (signal == SIGINT) {
    type("\x03");  // Ctrl-C
  } else if (signal == SIGQUIT) {
    type("\x1c");  // Ctrl-backslash
  } else if (signal == SIGTSTP) {
    type("\x1a");  // Ctrl-Z
  } else {
    ::kill(program, signal);
  }
}

std::string PtySession::infoLine(const std::string& label) {
  const std::size_t wanted = ++dumpsSeen;
  // Where the wanted dump's `text` begins, npos before it is on the screen.
  const auto nth = [&](const std::string& text) {
    std::size_t at = std::string::npos;
    for (std::size_t n = 0; n < wanted; ++n) {
      at = screen.find(text, at == std::string::npos ? 0 : at + 1);
      if (at == std::string::npos) break;
    }
    return at;
  };
  // The dump is whole once its last line, the room's, has ended.
  const bool whole = readUntilScreen([&] {
    const std::size_t room = nth("Room[z:x]:");
    return room != std::string::npos && screen.find("\r\n", room) != std::string::npos;
  });
  if (!whole) return "(no info dump) " + screen;
  const std::size_t line = screen.find(label, nth("rawinput:"));
  return screen.substr(line, screen.find("\r\n", line) - line);
}

void PtySession::quit() {
  type("quit\n");
  const int status = waitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_TRUE(sameSettings(before, now())) << "the terminal's settings were not put back";
}

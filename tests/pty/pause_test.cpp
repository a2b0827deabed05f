// The key-press pause on a real (pseudo-)terminal: it waits for exactly one key without echo,
// does not wait when input was typed ahead, and the terminal's settings afterwards are those
// from before, however the wait ends; at the prompt that follows, the line editor has the
// terminal, and on quitting it has its settings from before again. The pause's exit() case
// runs it in a child of the test itself.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/key_press.h"
#include "pty_session.h"

namespace {

class PausePty : public PtySession {};

}  // namespace

TEST_F(PausePty, WaitsForOneKeyWithoutEchoAndRestoresTheTerminal) {
  start();
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  // Still waiting a moment later, with echo and line editing off.
  EXPECT_FALSE(readUntil("Starting Emulation Engine", 1)) << screen;
  EXPECT_TRUE(inSingleKeyMode(now()));

  type("x");
  ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
  EXPECT_TRUE(waitForEditing());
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
    sendSignal(signal);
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

// With SIGPIPE ignored, the pause whose prompt cannot be written does not wait, nor does the
// walk at its first prompt, and the program says that it could not write.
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
    EXPECT_TRUE(waitForEditing());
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
    freshScreen();
    type(c.ahead);
    // Its echo shows that the terminal has taken it in.
    ASSERT_TRUE(readUntil(c.echo)) << screen;
    start();
    ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
    type(c.after);
    EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
    EXPECT_TRUE(waitForEditing());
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
  EXPECT_TRUE(waitForEditing());
  quit();
}

TEST_F(PausePty, RestoresTheTerminalWhenStoppedAndWaitsOnOnceContinued) {
  for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(strsignal(signal));
    restart();
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    sendSignal(signal);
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
    EXPECT_TRUE(waitForEditing());
    quit();
  }
}

TEST_F(PausePty, KeepsAnInterruptIgnoredByTheParentIgnored) {
  start({{SIGINT}});
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  type("\x03");  // Ctrl-C: ignored, and not a key press either
  type("xinfo\n");
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  EXPECT_TRUE(waitForEditing());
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

// The line editor on a real (pseudo-)terminal: the keys a terminal sends edit the line and go
// through this run's lines, the line that reaches the commands is the one entered, byte for
// byte, and Ctrl-Z, Ctrl-C and Ctrl-D at the prompt behave as they do without an editor, the
// terminal's settings put back each time.
#include <signal.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "pty_session.h"

namespace {

const std::string UP = "\x1b[A", DOWN = "\x1b[B", RIGHT = "\x1b[C", LEFT = "\x1b[D";
const std::string HOME = "\x1b[H", END = "\x1b[F", DEL = "\x1b[3~", BACKSPACE = "\x7f";
const std::string ENTER = "\r";  // what a terminal sends for Enter, out of line mode

class LineEditingPty : public PtySession {
 protected:
  // Starts the program and presses a key at the pause; the editor has the prompt then.
  void startAtPrompt() {
    start();
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    type("x");
    ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
    ASSERT_TRUE(waitForEditing());
  }
};

}  // namespace

TEST_F(LineEditingPty, EditsTheLineAndTheCommandsGetItAsEntered) {
  const struct {
    const char* name;
    std::string keys, label, expected;  // typed after "info one", and a line of its dump
  } cases[] = {
      {"up recalls", UP + ENTER, "arguments:", "arguments:     one"},
      {"left, then typing inserts", UP + LEFT + LEFT + "X" + ENTER,
       "arguments:", "arguments:     oXne"},
      {"backspace", UP + BACKSPACE + BACKSPACE + "ff" + ENTER, "arguments:", "arguments:     off"},
      {"home and delete", "xinfo abc" + HOME + DEL + END + LEFT + LEFT + DEL + ENTER,
       "arguments:", "arguments:     ac"},
      {"down to the line being typed", "info dr" + UP + DOWN + ENTER,
       "arguments:", "arguments:     dr"},
      {"ctrl-u", "zzz\x15info u" + ENTER, "arguments:", "arguments:     u"},
      {"bytes as typed", "info \xe9\t\x01\x16\x7f!" + ENTER,
       "arguments:", "arguments:     \xe9\t\x01\x7f!"},
      {"the word as typed", "i" + ENTER, "rawinput:", "rawinput:     i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    type("x");
    ASSERT_TRUE(readUntil(ROOM_PROMPT)) << screen;
    type("info one" + ENTER);
    ASSERT_EQ("arguments:     one", infoLine("arguments:"));
    // Keys typed before the editor has the terminal meet the terminal's own line mode.
    ASSERT_TRUE(waitForEditing());
    type(c.keys);
    EXPECT_EQ(c.expected, infoLine(c.label));
    EXPECT_EQ(std::string::npos, screen.find("Arglebargle")) << screen;
    quit();
  }
}

TEST_F(LineEditingPty, EscClearsTheLine) {
  startAtPrompt();
  type("look around");
  ASSERT_TRUE(readUntil("look around")) << screen;
  const std::size_t typed = screen.rfind("look around");
  type("\x1b");
  // Esc alone is told from an escape sequence by the pause after it; keys typed before the
  // editor has read it (a busy machine may hold the program back) would make one with it.
  // The row drawn empty again says that it was taken alone.
  ASSERT_TRUE(readUntilScreen([&] {
    return screen.find("\r\x1b[K\r", typed) != std::string::npos;
  })) << screen;
  type("info" + ENTER);
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  quit();
}

TEST_F(LineEditingPty, CtrlZGivesTheTerminalBackAndTheLineComesBackOnceContinued) {
  startAtPrompt();
  type("info hal");
  ASSERT_TRUE(readUntil("info hal")) << screen;
  type("\x1a");  // Ctrl-Z
  const int stopped = nextStatus();
  ASSERT_TRUE(stopped != -1 && WIFSTOPPED(stopped)) << stopped;
  EXPECT_EQ(SIGTSTP, WSTOPSIG(stopped));
  EXPECT_TRUE(sameSettings(before, now()));

  const std::size_t shownBefore = screen.size();
  ::kill(program, SIGCONT);  // what `fg` sends
  const int continued = nextStatus();
  // NOLINTNEXTLINE(misc-redundant-expression): WIFCONTINUED is glibc's macro, not a repetition
  ASSERT_TRUE(continued != -1 && WIFCONTINUED(continued)) << continued;
  ASSERT_TRUE(waitForEditing());
  EXPECT_TRUE(readUntilScreen([&] {
    return screen.find("info hal", shownBefore) != std::string::npos;
  })) << "the line was not shown again: "
      << screen;
  type("f" + ENTER);
  EXPECT_EQ("arguments:     half", infoLine("arguments:"));
  quit();
}

// Typed on the terminal or sent, as the pause's signals are.
TEST_F(LineEditingPty, ASignalThatEndsTheProgramPutsTheTerminalBack) {
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    freshScreen();
    stop();
    startAtPrompt();
    type("inf");
    ASSERT_TRUE(readUntil("inf")) << screen;
    sendSignal(signal);
    const int status = waitForExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(signal, WTERMSIG(status));
    EXPECT_TRUE(sameSettings(before, now()));
  }
}

TEST_F(LineEditingPty, CtrlDOnAnEmptyLineEndsTheInputAsQuitDoes) {
  startAtPrompt();
  type("\x04");
  const int status = waitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_TRUE(sameSettings(before, now()));
}

TEST_F(LineEditingPty, LinesTypedAheadAreReadInTurn) {
  startAtPrompt();
  // Two lines at once, as a paste gives them: the second waits for the next prompt.
  type("info a" + ENTER + "info b" + ENTER);
  EXPECT_EQ("arguments:     a", infoLine("arguments:"));
  EXPECT_EQ("arguments:     b", infoLine("arguments:"));
  ASSERT_TRUE(waitForEditing());
  type(UP + UP + ENTER);
  EXPECT_EQ("arguments:     a", infoLine("arguments:"));
  quit();
}

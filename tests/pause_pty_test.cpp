// The key-press pause on a real (pseudo-)terminal: it waits for exactly one key without echo,
// does not wait when input was typed ahead, and the terminal's settings afterwards are those
// from before, however the wait ends; at the prompt that follows, the line editor has the
// terminal, and on quitting it has its settings from before again.
#include <signal.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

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

TEST_F(PausePty, RestoresTheTerminalWhenASignalEndsTheWait) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    restart();
    // The prompt shows once the pause is in single-key mode and its handlers are in.
    ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
    if (signal == SIGINT) {
      type("\x03");  // Ctrl-C on the terminal
    } else {
      ::kill(program, SIGTERM);
    }
    const int status = waitForExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(signal, WTERMSIG(status));
    EXPECT_TRUE(sameSettings(before, now()));
  }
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
  start();
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  type("\x1a");  // Ctrl-Z on the terminal
  const int stopped = nextStatus();
  ASSERT_TRUE(stopped != -1 && WIFSTOPPED(stopped)) << stopped;
  EXPECT_EQ(SIGTSTP, WSTOPSIG(stopped));
  EXPECT_TRUE(sameSettings(before, now()));

  ::kill(program, SIGCONT);  // what `fg` sends
  const int continued = nextStatus();
  ASSERT_TRUE(continued != -1 && WIFCONTINUED(continued)) << continued;
  ASSERT_TRUE(waitForSingleKeyMode());
  EXPECT_FALSE(readUntil("Starting Emulation Engine", 1)) << screen;

  type("xinfo\n");
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  EXPECT_TRUE(waitForEditing());
  quit();
}

TEST_F(PausePty, KeepsAnInterruptIgnoredByTheParentIgnored) {
  start(/*ignoreInterrupt=*/true);
  ASSERT_TRUE(readUntil(PAUSE_PROMPT)) << screen;
  type("\x03");  // Ctrl-C: ignored, and not a key press either
  type("xinfo\n");
  EXPECT_EQ(FIRST_COMMAND_INFO, firstCommandSeen());
  EXPECT_TRUE(waitForEditing());
  quit();
}

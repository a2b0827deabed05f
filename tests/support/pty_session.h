// quorbuilder on a real (pseudo-)terminal, run as under a login shell: in a process group of
// its own, in the terminal's foreground, with a session leader as its parent that reports
// each change of its state. The fixture of the pause's and the line editor's tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

// What the program shows.
inline const char PAUSE_PROMPT[] = "Press any key to continue . . .";
inline const char ROOM_PROMPT[] = "o 00[0:0]>";
inline const char INFO_END[] = "oldarguments:";
inline const char FIRST_COMMAND_INFO[] = "rawinput:     info";  // `info` was read whole

// How the program is started.
struct Start {
  std::vector<int> ignored;  // signals its parent set to be ignored
  int output = -1;           // its standard output, when not the terminal
  int outputReader = -1;     // the other end of that pipe, which only the test holds
};

bool sameSettings(const termios& a, const termios& b);
bool inSingleKeyMode(const termios& settings);

class PtySession : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program on the terminal, or with its output where `how` says.
  void start(const Start& how = {});
  // Ends the program, if it still runs, and its session leader.
  void stop();
  // Ends this program and starts a fresh one on a fresh screen.
  void restart(const Start& how = {});
  // Forgets what the screen showed.
  void freshScreen() {
    screen.clear();
    dumpsSeen = 0;
  }

  // The program's next change of state: stopped, continued or ended; -1 when none came.
  int nextStatus();
  // Waits for the program to end and gives its status; -1 when it did not end in time.
  int waitForExit();

  // Reads from the terminal until `text` has appeared or `seconds` have passed.
  bool readUntil(const std::string& text, int seconds = 20);
  // Reads from the terminal until `done` says so or `seconds` have passed.
  bool readUntilScreen(const std::function<bool()>& done, int seconds = 20);
  // The terminal's settings now.
  termios now();
  // Waits, 20 seconds at most, for the terminal to be in the pause's single-key mode.
  bool waitForSingleKeyMode();
  // Waits, 20 seconds at most, for the terminal to be in the line editor's mode: that made of
  // the settings from before the program started.
  bool waitForEditing();

  void type(const std::string& keys);
  // Sends `signal` as a user would: INT, QUIT and TSTP typed on the terminal (Ctrl-C, Ctrl-\,
  // Ctrl-Z), the others sent with kill().
  void sendSignal(int signal);
  // Waits for the next dump of a typed `info` (the first, then the second, ...) and gives its
  // line that begins with `label`: by default the first, the command as read.
  std::string infoLine(const std::string& label = "rawinput:");
  std::string firstCommandSeen() { return infoLine(); }
  // Quits; expects a clean exit and the terminal's settings from before.
  void quit();

  // Reads the session leader's next report, waiting `seconds` at most.
  bool nextReport(int& value, int seconds = 20);

  std::string zone = "0Name\tHall\n";  // the zone.txt it walks
  int master = -1, slave = -1;
  pid_t session = -1;  // stands in for the login shell
  pid_t program = -1;  // quorbuilder itself
  int reports = -1;    // what the session leader reports
  termios before{};
  std::string screen;
  std::size_t dumpsSeen = 0;  // the info dumps infoLine() has given

 private:
  std::string dir_;
};

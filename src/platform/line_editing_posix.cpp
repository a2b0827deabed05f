// Line editing at a terminal on POSIX systems: the editor's terminal mode, its keys as they
// arrive, and its row redrawn.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/key_press.h"
#include "platform/line_editing.h"
#include "platform/line_editor.h"
#include "platform/output.h"
#include "platform/terminal_posix.h"

namespace {

constexpr char ESC = '\x1b';

// How long the rest of a key's bytes may take: a terminal sends them in one go, so a lone
// Esc is told from the start of an escape sequence.
constexpr int KEY_REST_MILLISECONDS = 50;

// This run's lines.
std::vector<std::string>& history() {
  static std::vector<std::string> lines;
  return lines;
}

// Every key reaches the editor as it is pressed, unechoed: no line mode, no Enter turned
// into LF (so that Ctrl-V Enter types a CR), none of the terminal's own extra keys. Ctrl-C,
// Ctrl-Z and Ctrl-\ still send their signals, and output is left as it is.
void editingMode(termios& settings) {
  settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  settings.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

int keyOf(const termios& settings, int which) {
  const cc_t key = settings.c_cc[which];
  return key == _POSIX_VDISABLE ? -1 : key;
}

// The editing keys the terminal was set up with, as a line mode would honour them.
EditingKeys keysOf(const termios& settings) {
  EditingKeys keys;
  keys.erase = keyOf(settings, VERASE);
  keys.kill = keyOf(settings, VKILL);
  keys.endOfFile = keyOf(settings, VEOF);
#ifdef VWERASE
  keys.wordErase = keyOf(settings, VWERASE);
#endif
#ifdef VLNEXT
  keys.literalNext = keyOf(settings, VLNEXT);
#endif
#ifdef VREPRINT
  keys.reprint = keyOf(settings, VREPRINT);
#endif
  return keys;
}

std::size_t terminalColumns() {
  winsize size = {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Whether standard input has something to read (bytes, its end or an error) within
// `milliseconds`. A failed poll lets the read find out what is wrong.
bool inputWithin(int milliseconds) {
  pollfd ready = {STDIN_FILENO, POLLIN, 0};
  return ::poll(&ready, 1, milliseconds) > 0;
}

enum class Wait { Input, TerminalChanged };

// Waits for standard input to have something to read, or for the terminal to change: also a
// change that came before the wait began.
Wait waitForInputOrChange() {
  pollfd ready[] = {{STDIN_FILENO, POLLIN, 0}, {terminalChangeSignal(), POLLIN, 0}};
  const int result = ::poll(ready, 2, -1);
  if (result < 0 && errno == EINTR) return Wait::TerminalChanged;
  if (result > 0 && ready[0].revents == 0) return Wait::TerminalChanged;
  return Wait::Input;
}

// Asked once: neither changes while the program runs, and a piped line should cost no call.
bool bothAreTerminals() {
  static const bool both = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
  return both;
}

}  // namespace

bool readEditedLine(TextReader& input, std::string* line, int64_t& length, std::size_t most,
                    void (*cut)()) {
  if (!bothAreTerminals() || !input.isTerminal() ||
      !enterTerminalMode(editingMode, /*watchSize=*/true))
    return input.readLineKeeping(line, length, most, cut);

  LineEditor editor(history(), keysOf(settingsBeforeMode()));
  std::size_t columns = terminalColumns();
  LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
  bool inputEnded = false;
  for (;;) {
    // Every key already read, then the row drawn once: a paste is many keys.
    while (outcome == LineEditor::Outcome::Editing && !input.unread().empty()) {
      KeyPressBytes key = firstKeyPress(input.unread());
      while (key.cutShort && inputWithin(KEY_REST_MILLISECONDS) && input.readMore())
        key = firstKeyPress(input.unread());
      // Esc pressed twice, or before a sequence, is an Esc of its own.
      if (key.length > 1 && input.unread()[0] == ESC && input.unread()[1] == ESC) key.length = 1;
      outcome = editor.press(input.unread().substr(0, key.length));
      input.skip(key.length);
    }
    if (takeTerminalChange()) columns = terminalColumns();
    standardOutput() << editor.render(columns);
    standardOutput().flush();
    if (outcome != LineEditor::Outcome::Editing) break;
    if (waitForInputOrChange() == Wait::TerminalChanged) continue;  // continued, or resized
    if (!input.readMore()) {
      inputEnded = true;
      break;
    }
  }
  if (outcome == LineEditor::Outcome::Entered) standardOutput() << endLine;
  leaveTerminalMode();

  if (outcome == LineEditor::Outcome::EndOfInput) return false;
  std::string typed = editor.line();
  // As text mode reads the line with its LF: a CR typed last goes with the line end.
  if (outcome == LineEditor::Outcome::Entered && !typed.empty() && typed.back() == '\r')
    typed.pop_back();
  if (typed.size() > most) {
    cut();
    typed.resize(most);
  }
  if (line != nullptr) line->append(typed);
  length += static_cast<int64_t>(typed.size());
  return !inputEnded;
}

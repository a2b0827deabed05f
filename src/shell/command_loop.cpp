// The command loop.
#include "shell/command_loop.h"

#include <utility>

#include "cli/program_messages.h"
#include "platform/console.h"
#include "platform/line_editing.h"
#include "platform/output.h"
#include "platform/program_arguments.h"
#include "shell/banners.h"
#include "shell/command_line.h"
#include "shell/command_words.h"
#include "shell/commands.h"
#include "view/room_view.h"
#include "zone/emulator_zone.h"
#include "zone/zone_loader.h"

namespace {

enum class LineEnd {
  Newline,  // a whole line, ended by its LF
  Input,    // the input ended (or failed) after the line's last character
  Nothing,  // the input ended (or failed) before the line began
};

// Whether this run has told of a typed line cut short: once is enough.
bool lineCutTold = false;

void tellLineCut() {
  if (lineCutTold) return;
  lineCutTold = true;
  standardError() << lineCutText(PROGRAM_NAME, MAX_TYPED_LINE_BYTES);
  standardError().flush();
}

// Appends one line of console input to `line`, without its LF; a line past
// MAX_TYPED_LINE_BYTES keeps its first bytes.
LineEnd readInputLine(std::string& line) {
  int64_t length = 0;
  if (readEditedLine(consoleInput(), &line, length, MAX_TYPED_LINE_BYTES, tellLineCut))
    return LineEnd::Newline;
  return length > 0 ? LineEnd::Input : LineEnd::Nothing;
}

void printPrompt(const ShellState& state) {
  // The zone and room numbers stand back to back first, as the game printed them.
  standardOutput() << endLine << "o " << zoneNumber << state.currentRoom << "[" << zoneNumber << ":"
                   << state.currentRoom << "]>" << endLine;
}

// The loop's end: reports a failed read or write to standard error and gives the status.
int exitStatus() {
  int status = 0;
  if (const int error = consoleInput().error()) {
    standardError() << readErrorText(PROGRAM_NAME, "standard input", error);
    standardError().flush();
    status = 1;
  }
  standardOutput().flush();
  if (const int error = standardOutput().error()) {
    standardError() << writeErrorText(PROGRAM_NAME, error);
    standardError().flush();
    status = 1;
  }
  return status;
}

}  // namespace

void splitInputLine(ShellState& state) {
  const std::size_t blank = state.rawinput.find(' ');
  if (blank == std::string::npos) return;
  // The shorter part is copied out, the longer one keeps the line's buffer: a huge word or a
  // huge argument is never held twice.
  if (blank >= state.rawinput.size() - blank) {
    state.arguments.assign(state.rawinput, blank);
    state.rawinput.resize(blank);
  } else {
    state.arguments = std::move(state.rawinput);
    state.rawinput.assign(state.arguments, 0, blank);
    state.arguments.erase(0, blank);
  }
}

int runShell(const std::vector<std::string>& arguments) {
  const CommandLine commandLine = parseCommandLine(arguments);
  if (commandLine.action != CommandLine::Action::Walk) {
    const int status = answerCommandLine(commandLine);
    return status != 0 ? status : exitStatus();
  }
  // A file named on the command line that cannot be read is a mistake to tell at once; with
  // none named, a missing zone.txt is reported by the loader, as the game does.
  if (commandLine.fileGiven) {
    if (const int error = readableError(commandLine.zoneFile.c_str())) {
      standardError() << readErrorText(PROGRAM_NAME, displayedPath(commandLine.zoneFile), error);
      standardError().flush();
      return 2;
    }
  }
  ShellState state;
  state.zoneFile = commandLine.zoneFile;
  lineCutTold = false;
  printProgramBanner();
  resetRooms();
  loadZone(state.zoneFile.c_str());
  printWorldBanner();

  showRoom(zoneNumber, 0);
  for (;;) {
    printPrompt(state);
    // Nobody reads what the walk shows once a write has failed: no line is waited for then.
    if (standardOutput().error() != 0) break;
    const LineEnd end = readInputLine(state.rawinput);
    if (end == LineEnd::Nothing) break;
    splitInputLine(state);
    state.input = expandCommandWord(state.rawinput);
    const CommandOutcome outcome = dispatchCommand(state);
    if (outcome == CommandOutcome::ShowRoom) showRoom(zoneNumber, state.currentRoom);
    // Moved, not copied: nothing reads them before the next line overwrites them. The word
    // typed becomes oldinput itself when it was not expanded.
    if (state.input.data() == state.rawinput.data()) {
      state.oldinput = std::move(state.rawinput);
    } else {
      state.oldinput.assign(state.input);
    }
    state.input = {};
    state.oldarguments = std::move(state.arguments);
    state.rawinput.clear();
    state.arguments.clear();
    // A last line without its LF is handled like any other; then the input has ended.
    if (outcome == CommandOutcome::Quit || end == LineEnd::Input) break;
  }
  return exitStatus();
}

// The program's command line.
#include "shell/command_line.h"

#include <string_view>

#include "cli/long_options.h"
#include "cli/program_messages.h"
#include "platform/output.h"
#include "platform/program_info.h"
#include "shell/banners.h"

namespace {

constexpr const char* USAGE_LINE = "Usage: quorbuilder [OPTION] [ZONE_FILE]\n";

// parseCommandLine tells these apart by index alone: whatever is not HELP_OPTION counts as
// version, so a third entry needs a branch of its own there.
const std::vector<LongOption> LONG_OPTIONS = {
    {"help", LongOption::Value::None},
    {"version", LongOption::Value::None},
};
constexpr std::size_t HELP_OPTION = 0;  // in LONG_OPTIONS

// The list of words that cannot be shortened mirrors COMMAND_WORDS, which has no load, who, where
// or help; a change to that table has to be made here by hand.
void printHelp() {
  standardOutput()
      << USAGE_LINE
      << "Walks one zone of a MUD world as a player would, showing its rooms, exits and\n"
         "doors as the game shows them. The zone is read at start-up and at each \"load\"\n"
         "from ZONE_FILE, or from "
      << ZONE_FILE_NAME
      << " in the current folder when none is given.\n"
         "\n"
         "Commands, one a line; a leading part of a word will do (n, ex, /g), except for\n"
         "load, who, where and help:\n"
         "  north east south west up down  walk through an exit\n"
         "  look, examine                  show the room again\n"
         "  exits                          list the room's exits\n"
         "  /goto ROOM                     jump to room ROOM, 0 to 199\n"
         "  load                           read the zone file again, in the same room\n"
         "  info, help                     show the version and the last two lines typed\n"
         "  score status who where change  fixed answers: this is only an emulator\n"
         "  quit                           leave\n"
         "\n"
         "At a terminal, a line is edited as in a console: left and right, Home and End,\n"
         "Backspace and Delete, Esc to clear it, Ctrl-L to clear the screen; up and down\n"
         "bring back this run's lines.\n"
         "\n"
         "Options (a long option may be shortened while it stays unambiguous: --vers):\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "  --             end the options: what follows is the zone file, even '-x'\n"
         "\n"
         "Exit status: 0; 1 when standard input cannot be read, standard output cannot\n"
         "be written or memory runs out; 2 for a wrong command line, or a ZONE_FILE that\n"
         "cannot be read.\n";
}

// Starts from a fresh CommandLine, so a file or option accepted before the mistake does not reach
// the caller.
CommandLine wrong(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::Wrong;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

// One pass collects flags and the file, and the action is chosen only after it. That is why -h
// does not hide a later mistake: for "-h a b", help is set, "a" becomes the file, and "b" still
// returns Wrong.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  // The views point into `arguments`, which outlives them; zoneFile and problem are strings of
  // their own, so the result keeps no view.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  CommandLine line;
  bool help = false, version = false, optionsEnded = false;
  for (std::size_t at = 0; at < views.size(); ++at) {
    const std::string_view argument = views[at];
    // A lone "-" and an empty argument are file names, since an option needs at least two
    // characters. After "--" everything is a file name, a second "--" included.
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      // Tests the flag and not the name, because an empty argument also counts as the one file
      // allowed.
      if (line.fileGiven) return wrong("more than one zone file given");
      line.zoneFile = argument;
      line.fileGiven = true;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h") {
      help = true;
    } else if (argument == "-V") {
      version = true;
    } else if (isLongOption(argument)) {
      const LongOptionMatch match = readLongOption(views, at, LONG_OPTIONS);
      if (!match.problem.empty()) return wrong(match.problem);
      (match.index == HELP_OPTION ? help : version) = true;
    } else {
      return wrong("unknown option '" + std::string(argument) + "'");
    }
  }
  if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  } else if (!line.fileGiven) {
    // Only a walk gets the default name; for help or version without a file, zoneFile stays empty.
    line.zoneFile = ZONE_FILE_NAME;
  }
  return line;
}

// Help and version texts are not flushed here: runShell goes on to exitStatus, which flushes them
// and turns a failed write into status 1. A wrong command line returns its own status, which
// runShell passes on as it is.
int answerCommandLine(const CommandLine& commandLine) {
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      printHelp();
      break;
    case CommandLine::Action::Version:
      standardOutput() << PROGRAM_NAME << " (" << PROGRAM_TITLE << ") " << PROGRAM_VERSION << "\n";
      break;
    case CommandLine::Action::Wrong:
      standardError() << usageErrorText(PROGRAM_NAME, commandLine.problem);
      standardError().flush();
      return USAGE_ERROR_STATUS;
    case CommandLine::Action::Walk:
      break;
  }
  return 0;
}

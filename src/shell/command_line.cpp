// The program's command line.
#include "shell/command_line.h"

#include "platform/output.h"
#include "platform/program_info.h"
#include "shell/banners.h"

namespace {

constexpr const char* USAGE_LINE = "Usage: quorbuilder [OPTION] [ZONE_FILE]\n";

void printHelp() {
  standardOutput()
      << USAGE_LINE
      << "Walks one zone of a MUD world as a player would, showing its rooms, exits and\n"
         "doors as the game shows them. The zone is read at start-up and again at each\n"
         "\"load\" from ZONE_FILE, or from "
      << ZONE_FILE_NAME
      << " in the current folder when none is given.\n"
         "\n"
         "Commands, one a line; a leading part of a word will do (n, ex, /g), except for\n"
         "load, who, where and help:\n"
         "  north east south west up down  walk through an exit\n"
         "  look, examine                  show the room again\n"
         "  exits                          list the room's exits\n"
         "  /goto ROOM                     jump to room ROOM, 0 to 199\n"
         "  load                           read the zone file again; stay in the same room\n"
         "  info, help                     show the version and the last two lines typed\n"
         "  score status who where change  fixed answers: this is only an emulator\n"
         "  quit                           leave\n"
         "\n"
         "Options:\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n"
         "  --         end the options: what follows is the zone file, even '-x'\n";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool fileGiven = false, optionsEnded = false;
  for (const std::string& argument : arguments) {
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (isOption && argument == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (isOption && argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (isOption && argument == "--") {
      optionsEnded = true;
    } else if (isOption) {
      line.action = CommandLine::Action::Wrong;
      line.problem = "unknown option '" + argument + "'";
      return line;
    } else if (fileGiven) {
      line.action = CommandLine::Action::Wrong;
      line.problem = "more than one zone file given";
      return line;
    } else {
      line.zoneFile = argument;
      fileGiven = true;
    }
  }
  if (!fileGiven) line.zoneFile = ZONE_FILE_NAME;
  return line;
}

int answerCommandLine(const CommandLine& commandLine) {
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      printHelp();
      break;
    case CommandLine::Action::Version:
      standardOutput() << PROGRAM_NAME << " (" << PROGRAM_TITLE << ") " << PROGRAM_VERSION << "\n";
      break;
    case CommandLine::Action::Wrong:
      standardError() << PROGRAM_NAME << ": " << commandLine.problem << "\n"
                      << USAGE_LINE << "Try '" << PROGRAM_NAME << " --help' for more.\n";
      return 2;
    case CommandLine::Action::Walk:
      break;
  }
  return 0;
}

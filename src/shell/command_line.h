// The program's command line: quorbuilder [OPTION] [ZONE_FILE], and its help and version texts.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action {
    Walk,     // load zoneFile and walk it
    Help,     // print the help and end
    Version,  // print the version and end
    Wrong,    // print `problem` and the usage on standard error, end with status 2
  };
  Action action = Action::Walk;
  std::string zoneFile;  // the zone file to read at start-up and at each "load"
  std::string problem;   // what is wrong, for Action::Wrong
};

// Reads the arguments after the program's name. The first --help or --version decides; an
// unknown option or a second file is wrong; "--" ends the options, so "-- -x" names a file.
// Without a file, zoneFile is ZONE_FILE_NAME.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Answers every action but Walk on the console. Returns 2 for Action::Wrong, else 0: a failed
// write is the caller's to report.
int answerCommandLine(const CommandLine& commandLine);

// The program's command line: quorbuilder [OPTION] [ZONE_FILE], and its help and version texts.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action {
    Walk,     // load zoneFile and walk it
    Help,     // print the help and end
    Version,  // print the version and end
    Wrong,    // print `problem` and where help is on standard error, end with status 2
  };
  Action action = Action::Walk;
  std::string zoneFile;    // the zone file to read at start-up and at each "load"
  bool fileGiven = false;  // zoneFile was named, rather than the default
  std::string problem;     // what is wrong, for Action::Wrong
};

// Reads the arguments after the program's name, as zonecheck reads its own: an unknown option
// or a second file anywhere is wrong; else -h/--help, then -V/--version, decides. A long
// option may be shortened while it stays unambiguous; "--" ends the options, so "-- -x" names
// a file. Without a file, zoneFile is ZONE_FILE_NAME.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Answers every action but Walk on the console. Returns 2 for Action::Wrong, else 0: a failed
// write is the caller's to report.
int answerCommandLine(const CommandLine& commandLine);

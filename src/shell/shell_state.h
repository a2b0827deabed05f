// The command loop's state, and what a command asks of the loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/program_info.h"

struct ShellState {
  int32_t currentRoom = 0;   // always a valid index into rooms
  std::string rawinput;      // the line's first word as typed, up to its first blank
  std::string_view input;    // rawinput expanded: the word the dispatch tests; a view of
                             // a command word or of rawinput itself, so a word is never held twice
  std::string arguments;     // the rest of the line from its first blank on, blank included
  std::string oldinput;      // input of the previous line
  std::string oldarguments;  // arguments of the previous line

  // The zone file read at start-up and at each "load": from the command line.
  std::string zoneFile = ZONE_FILE_NAME;
};

enum class CommandOutcome {
  Quit,      // end the loop after this pass
  ShowRoom,  // show the current room before the pass ends
  Continue,  // nothing further
};

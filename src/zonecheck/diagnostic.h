// One finding of zonecheck, with the lines that tell more about it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zonecheck/checks.h"

// A line that tells more about a diagnostic: where a field was first set, where a room begins.
struct Note {
  int64_t line = 1;
  std::string message;
};

// What a finding is about, whatever line it stands on: its room, or -1, and the direction,
// key or text it names. Baselines and diffs match findings by this and their check, so that
// they stay the same findings when lines move.
struct Subject {
  int32_t room = -1;
  std::string what;  // "East", "Name", a line's fault as told; "" for the zone as a whole
};

// One finding. Its texts are ready to print: the zone's bytes in them are UTF-8, with control
// bytes escaped.
struct Diagnostic {
  int64_t line = 1;  // counted from 1; a finding about a room stands at the room's first line
  Check check = Check::EmptyLine;
  std::string message;
  std::vector<Note> notes;
  Subject subject;
  // The findings that its notes tell in their place, as they would have been told alone: a
  // report that leaves this one out tells those it keeps.
  std::vector<Diagnostic> folded;
  // The other lines that show the same fault, which the message names after its own.
  std::vector<int64_t> alsoOn;

  bool error() const { return checkInfo(check).error; }
  std::string_view name() const { return checkInfo(check).name; }
};

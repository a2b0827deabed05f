// The words of the server's lenses, fixes, map and workspace index.
#include "lsp/feature_text.h"

namespace {

// "1 exit", "3 exits".
std::string counted(std::size_t count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

std::string roomLensTitle(std::size_t exitsInto, int steps) {
  // The verb changes with the count as well as the noun, so a single exit has its own sentence and
  // `counted` serves the rest.
  std::string title = exitsInto == 0   ? "no exit leads here"
                      : exitsInto == 1 ? "1 exit leads here"
                                       : counted(exitsInto, "exit") + " lead here";
  title += " · ";
  // Must come before the cast below, where -1 would turn into a huge unsigned count.
  if (steps < 0) return title + "not reached from room 0";
  if (steps == 0) return title + "the walk starts here";
  return title + counted(static_cast<std::size_t>(steps), "step") + " from room 0";
}

std::string fixAllTitle(std::size_t lines) {
  // `lines` counts lines, not findings, and one line reads "1 line".
  return "Fix all that zonecheck knows the fix of: " + counted(lines, "line");
}

std::string onEveryLineTitle(const std::string& title, std::size_t lines) {
  // Worded for two lines or more: 2 gives "on both lines" and 3 gives "on all 3 lines".
  return title + (lines == 2 ? " on both lines" : " on all " + std::to_string(lines) + " lines");
}

std::string mapFailure(const std::string& why) { return "the zone's map cannot be drawn: " + why; }

std::string unreadZoneFile(const std::string& path, const std::string& why) {
  return "zonecheck: cannot read " + path + ": " + why + "; its rooms are left out of the " +
         "workspace's symbols";
}

std::string workspaceCut(std::size_t files, std::size_t rooms, std::size_t entries) {
  // The numbers are the limits, not what was found, so the sentence says "more than" and stays
  // true wherever the count stopped.
  return "zonecheck: the workspace's folders hold more than " + counted(files, "zone file") + ", " +
         std::to_string(rooms) + " rooms or " + std::to_string(entries) +
         " entries; its symbols leave the rest out";
}

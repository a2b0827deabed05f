// The words that the server's lenses, fixes, map and workspace index show a builder, spelled
// here once.
#pragma once

#include <cstddef>
#include <string>

// A code lens above a room: "3 exits lead here · 4 steps from room 0". `steps` is -1 for a room
// that no chain of exits from room 0 reaches.
std::string roomLensTitle(std::size_t exitsInto, int steps);

// The source.fixAll action's title, for fixes on `lines` lines.
std::string fixAllTitle(std::size_t lines);
// A quick fix made on every line that a finding names: "Change 'Nmae' to 'Name' on all 3
// lines" ("on both lines" for two).
std::string onEveryLineTitle(const std::string& title, std::size_t lines);

// zonecheck/map's error for a document whose map cannot be drawn, and why.
std::string mapFailure(const std::string& why);

// The log's line for a zone file that the workspace's rooms leave out, and why.
std::string unreadZoneFile(const std::string& path, const std::string& why);
// The log's line once the workspace holds more zone files, rooms or directory entries than are
// looked at.
std::string workspaceCut(std::size_t files, std::size_t rooms, std::size_t entries);

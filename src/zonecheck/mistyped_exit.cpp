// One wrong exit number, one finding.
#include "zonecheck/mistyped_exit.h"

#include <algorithm>

#include "zone/directions.h"
#include "zonecheck/finding_text.h"

namespace {

const DirectionInfo* directionOfExitKey(std::string_view key) {
  for (const DirectionInfo& direction : DIRECTIONS)
    if (direction.exitKey == key) return &direction;
  return nullptr;
}

// A one-way exit, the room it was likely meant for, and the findings that follow from it.
struct Guess {
  std::size_t exit;     // the one-way warning of the exit
  int32_t meant;        // the room that leads back into the exit's room
  std::size_t wayBack;  // the one-way warning of the meant room's exit back
};

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

std::size_t findFinding(const std::vector<Diagnostic>& diagnostics, Check check, int32_t room,
                        std::string_view what) {
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    const Diagnostic& d = diagnostics[i];
    if (d.check == check && d.subject.room == room && d.subject.what == what) return i;
  }
  return NONE;
}

// The one room but `room` and `target` whose exit `back` leads into `room`, or -1.
int32_t onlyRoomLeadingBack(const CheckContext& context, int32_t room, int32_t target,
                            const DirectionInfo& back) {
  int32_t found = -1;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (r == room || r == target || !context.result.defined[r]) continue;
    if (context.rooms[r].*back.exit != room) continue;
    if (found >= 0) return -1;  // several: no guess
    found = r;
  }
  return found;
}

}  // namespace

void foldMistypedExits(CheckContext& context) {
  std::vector<Diagnostic>& diagnostics = context.result.diagnostics;
  std::vector<Guess> guesses;
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    const Diagnostic& d = diagnostics[i];
    if (d.check != Check::OneWayExit) continue;
    const DirectionInfo* direction = directionOfExitKey(d.subject.what);
    if (direction == nullptr) continue;
    const int32_t room = d.subject.room;
    const int32_t target = context.rooms[room].*direction->exit;
    const DirectionInfo& back = oppositeOf(*direction);
    // A mistyped line meant to set the way back: that line is the fault, told already.
    if (context.lines.wasMeant(target, back.exitKey)) continue;
    const int32_t meant = onlyRoomLeadingBack(context, room, target, back);
    if (meant < 0) continue;
    const std::size_t wayBack =
        findFinding(diagnostics, Check::OneWayExit, meant, std::string(back.exitKey));
    if (wayBack != NONE) guesses.push_back({i, meant, wayBack});
  }

  std::vector<bool> folded(diagnostics.size(), false);
  for (const Guess& guess : guesses) {
    // Guesses that overlap would fold one another: each is left as it is.
    const bool overlaps = std::any_of(guesses.begin(), guesses.end(), [&](const Guess& other) {
      return other.exit == guess.wayBack || other.wayBack == guess.exit;
    });
    if (overlaps) continue;
    Diagnostic& exit = diagnostics[guess.exit];
    const DirectionInfo& direction = *directionOfExitKey(exit.subject.what);
    const DirectionInfo& back = oppositeOf(direction);
    const int32_t room = exit.subject.room;
    exit.message += "; did you mean " + roomName(guess.meant) + "?";
    exit.notes.push_back(
        {diagnostics[guess.wayBack].line,
         std::string(back.exitKey) + " of " + roomName(guess.meant) + " leads into " +
             roomName(room) + ": " + std::string(direction.exitKey) + " of " + roomName(room) +
             " leading to " + roomName(guess.meant) + " would make the two a pair"});
    folded[guess.wayBack] = true;
    exit.folded.push_back(diagnostics[guess.wayBack]);
    // The map cannot draw either exit straight while the one leads to the wrong room.
    for (const auto& [mapRoom, key] :
         {std::make_pair(room, direction.exitKey), std::make_pair(guess.meant, back.exitKey)}) {
      const std::size_t map =
          findFinding(diagnostics, Check::MapContradiction, mapRoom, std::string(key));
      if (map == NONE) continue;
      exit.notes.push_back({diagnostics[map].line, diagnostics[map].message});
      folded[map] = true;
      exit.folded.push_back(diagnostics[map]);
    }
    std::stable_sort(exit.notes.begin(), exit.notes.end(),
                     [](const Note& a, const Note& b) { return a.line < b.line; });
  }

  std::vector<Diagnostic> kept;
  kept.reserve(diagnostics.size());
  for (std::size_t i = 0; i < diagnostics.size(); ++i)
    if (!folded[i]) kept.push_back(std::move(diagnostics[i]));
  diagnostics = std::move(kept);
}

// The command dispatch, the moves, the jump and the info dump.
#include "shell/commands.h"

#include <string_view>

#include "platform/output.h"
#include "shell/banners.h"
#include "view/room_view.h"
#include "zone/directions.h"
#include "zone/emulator_zone.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"
#include "zone/zone_loader.h"

namespace {

// Indexes rooms without a check, relying on currentRoom being valid. It keeps that rule by storing
// a target only after isValidRoom accepts it. Doors are not consulted: an exit shown as closed can
// still be walked through.
CommandOutcome walkThroughExit(ShellState& state, const DirectionInfo& direction) {
  const int32_t target = rooms[state.currentRoom].*direction.exit;
  // Tested before the range, so that a missing exit and an exit to a room such as 250 get
  // different messages.
  if (target == NO_EXIT) {
    standardOutput() << "Alas, you cannot go that way..." << endLine;
    return CommandOutcome::Continue;
  }
  if (!isValidRoom(target)) {
    standardOutput() << "Alas, that exit leads to room " << target << ", which does not exist..."
                     << endLine;
    return CommandOutcome::Continue;
  }
  state.currentRoom = target;
  return CommandOutcome::ShowRoom;
}

// "/goto 12" and "/goto 5:12" both lead to room 12: the zone before a ':' is ignored.
CommandOutcome jump(ShellState& state) {
  // A view of the arguments, which still begin with the blank that split the line. For "/goto
  // 5:12" it starts as " 5:12" and is cut to "12"; without a colon, " 12" goes to textToInt with
  // its blank. Only the first colon counts: "5:6:7" leaves "6:7".
  std::string_view numberText = state.arguments;
  const std::size_t colon = numberText.find(':');
  if (colon != std::string_view::npos) numberText.remove_prefix(colon + 1);
  const int32_t target = textToInt(numberText);
  // A refused number leaves currentRoom as it was, so the player stays in the same room.
  if (!isValidRoom(target)) {
    standardOutput() << "Alas, room " << target << " does not exist..." << endLine;
    return CommandOutcome::Continue;
  }
  state.currentRoom = target;
  return CommandOutcome::ShowRoom;
}

// Runs before the loop moves the current line into the old fields, so the dump shows this line,
// "info" itself, beside the one typed before it.
void printInfo(const ShellState& state) {
  printInfoBanner();
  standardOutput() << "rawinput:     " << upToNul(state.rawinput) << endLine
                   << "input:        " << upToNul(state.input) << endLine
                   << "arguments:    " << upToNul(state.arguments) << endLine
                   << "oldinput:     " << upToNul(state.oldinput) << endLine
                   << "oldarguments: " << upToNul(state.oldarguments) << endLine << "Room[z:x]:    "
                   << "[" << zoneNumber << ":" << state.currentRoom << "]" << endLine;
}

}  // namespace

// Compares whole words only, because the loop has already expanded the input: "n" arrives here as
// "north".
CommandOutcome dispatchCommand(ShellState& state) {
  const std::string_view word = state.input;
  if (word == "quit") return CommandOutcome::Quit;
  if (word == "load") {
    // The reset has to come first, or rooms that the new file does not mention would keep their
    // old contents. currentRoom is kept, so the room shown next may now be a free slot.
    resetRooms();
    loadZone(state.zoneFile.c_str());
    return CommandOutcome::ShowRoom;
  }
  if (word == "look" || word == "examine") return CommandOutcome::ShowRoom;
  if (word == "exits") {
    listExits(zoneNumber, state.currentRoom);
    return CommandOutcome::Continue;
  }
  if (word == "score" || word == "status" || word == "who" || word == "where") {
    standardOutput() << "Thanks for the compliment on my program...\n However, this is only an "
                        "emulator ;)"
                     << endLine;
    return CommandOutcome::Continue;
  }
  if (word == "/goto") return jump(state);
  if (word == "change") {
    standardOutput() << "Change what? I can't change yet!" << endLine;
    return CommandOutcome::Continue;
  }
  if (word == "info" || word == "help") {
    printInfo(state);
    return CommandOutcome::Continue;
  }
  for (const DirectionInfo& direction : DIRECTIONS) {
    if (word == direction.word) return walkThroughExit(state, direction);
  }
  // An empty line ends up here too, as does one that starts with a blank, since its first word is
  // empty.
  standardOutput() << "Arglebargle, glop-glyf!?!" << endLine;
  return CommandOutcome::Continue;
}

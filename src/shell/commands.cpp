// The command dispatch, the moves, the jump and the info dump.
#include "shell/commands.h"

#include <iostream>
#include <string_view>

#include "shell/banners.h"
#include "view/room_view.h"
#include "zone/directions.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"
#include "zone/zone_loader.h"

namespace {

CommandOutcome move(ShellState& state, const DirectionInfo& direction) {
  const int32_t target = rooms[state.currentRoom].*direction.exit;
  if (target == NO_EXIT) {
    std::cout << "Alas, you cannot go that way..." << std::endl;
    return CommandOutcome::Continue;
  }
  if (!isValidRoom(target)) {
    std::cout << "Alas, that exit leads to room " << target << ", which does not exist..."
              << std::endl;
    return CommandOutcome::Continue;
  }
  state.currentRoom = target;
  return CommandOutcome::ShowRoom;
}

// "/goto 12" and "/goto 5:12" both lead to room 12: the zone before a ':' is ignored.
CommandOutcome jump(ShellState& state) {
  std::string_view numberText = state.arguments;
  const std::size_t colon = numberText.find(':');
  if (colon != std::string_view::npos) numberText.remove_prefix(colon + 1);
  const int32_t target = textToInt(numberText);
  if (!isValidRoom(target)) {
    std::cout << "Alas, room " << target << " does not exist..." << std::endl;
    return CommandOutcome::Continue;
  }
  state.currentRoom = target;
  return CommandOutcome::ShowRoom;
}

void printInfo(const ShellState& state) {
  printInfoBanner();
  std::cout << "rawinput:     " << upToNul(state.rawinput) << std::endl
            << "input:        " << upToNul(state.input) << std::endl
            << "arguments:    " << upToNul(state.arguments) << std::endl
            << "oldinput:     " << upToNul(state.oldinput) << std::endl
            << "oldarguments: " << upToNul(state.oldarguments) << std::endl
            << "Room[z:x]:    "
            << "[" << zoneNumber << ":" << state.currentRoom << "]" << std::endl;
}

}  // namespace

CommandOutcome dispatchCommand(ShellState& state) {
  const std::string& word = state.input;
  if (word == "quit") return CommandOutcome::Quit;
  if (word == "load") {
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
    std::cout << "Thanks for the compliment on my program...\n However, this is only an "
                 "emulator ;)"
              << std::endl;
    return CommandOutcome::Continue;
  }
  if (word == "/goto") return jump(state);
  if (word == "change") {
    std::cout << "Change what? I can't change yet!" << std::endl;
    return CommandOutcome::Continue;
  }
  if (word == "info" || word == "help") {
    printInfo(state);
    return CommandOutcome::Continue;
  }
  for (const DirectionInfo& direction : DIRECTIONS) {
    if (word == direction.word) return move(state, direction);
  }
  std::cout << "Arglebargle, glop-glyf!?!" << std::endl;
  return CommandOutcome::Continue;
}

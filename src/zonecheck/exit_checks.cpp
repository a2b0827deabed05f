// The checks of exits and doors.
#include "zonecheck/exit_checks.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "map/grid_layout.h"
#include "zone/directions.h"
#include "zone/limit_text.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/offset_text.h"

namespace {

// "North", "North and East", "North, East and Up".
std::string listed(const std::vector<std::string>& words) {
  // The word before the last takes " and " after it, the earlier ones a comma: with three words, i
  // = 1 adds ", " and i = 2 adds " and ". An empty list gives an empty text.
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text;
}

// Why a room in the table is a free slot.
std::string whyFree(const CheckContext& context, int32_t room) {
  // Found only if checkLineLimit has already filled definedPast; run the other way round, the exit
  // would be told as leading to a room that no line defines.
  if (const auto past = context.definedPast.find(room); past != context.definedPast.end()) {
    return ", which is defined only past " + LAST_LINE_READ + " (on line " +
           std::to_string(past->second) + ")";
  }
  // checkExit asks only about targets inside the table, so a room found here is ignored because of
  // the file's line count, not because its number is too high.
  if (context.outside.count(room) != 0) {
    return ", whose lines the emulator ignores: it is at or past the file's " +
           counted(context.file.lineCount, "line");
  }
  return ", which no line defines";
}

// Checks one exit; true when it is a self-exit, which the caller reports with the room's
// others.
bool checkExit(CheckContext& context, int32_t room, const DirectionInfo& fields) {
  const RoomTable& rooms = context.rooms;
  const int32_t target = rooms[room].*fields.exit;
  const auto* lines = context.settersOf(room, fields.exitKey);
  // An exit that no line set, or that was set to no exit, gives nothing to tell and no line to
  // tell it on.
  if (lines == nullptr || target == NO_EXIT) return false;
  // Where the exit was set more than once, the finding stands at the last of those lines.
  const int64_t line = lines->back();
  const Subject subject{room, std::string(fields.exitKey)};
  const std::string leads =
      std::string(fields.exitKey) + " of " + roomName(room) + " leads to " + roomName(target);
  // The order of these tests matters. The range comes first because the later ones index the
  // tables by target. The self-exit comes before the way back: an East into its own room would
  // otherwise be compared with that room's West and told as one-way.
  if (!isValidRoom(target)) {
    context.add(line, Check::ExitOutOfRange, "exit " + leads + ", " + OUTSIDE_TABLE, subject);
  } else if (!context.result.defined[target]) {
    context.add(line, Check::ExitToFreeSlot,
                "exit " + leads + whyFree(context, target) + "; it shows as " + FREE_ROOM_NAME,
                subject);
  } else if (target == room) {
    return true;
  } else if (const int32_t back = rooms[target].*oppositeOf(fields).exit; back != room) {
    // Told also when the way back is broken or was mistyped: mended, it may still lead
    // elsewhere.
    context.add(line, Check::OneWayExit,
                "one-way exit: " + leads + ", but " + std::string(oppositeOf(fields).exitKey) +
                    " of " + roomName(target) +
                    (back == NO_EXIT ? " does not lead back" : " leads to " + roomName(back)) +
                    (context.result.cutAtLineLimit[target]
                         ? " (" + roomName(target) + " is cut in half at " + LAST_LINE_READ + ")"
                         : ""),
                subject);
  }
  return false;
}

// Tells what is wrong with the door fields of one direction, in stages: without an exit, or
// without the door flag, only that is told and the rest is skipped, as the later tests presume
// both.
void checkDoor(CheckContext& context, int32_t room, const DirectionInfo& fields) {
  const Room& here = context.rooms[room];
  const int32_t target = here.*fields.exit;
  const std::string exitName = std::string(fields.exitKey) + " of " + roomName(room);
  const Subject subject{room, std::string(fields.exitKey)};
  const auto* flag = context.settersOf(room, fields.doorExistsKey);
  const auto* name = context.settersOf(room, fields.doorNameKey);
  const auto* key = context.settersOf(room, fields.keyKey);
  const LineChecker& told = context.lines;
  // The first of the lines in `sets`.
  const auto firstOf = [](std::initializer_list<const std::vector<int64_t>*> sets) {
    int64_t first = 0;
    for (const auto* lines : sets)
      if (lines != nullptr && (first == 0 || lines->front() < first)) first = lines->front();
    return first;
  };
  // Stays silent when a line was meant to set the exit but failed to, since that line's own
  // finding already tells the cause.
  if (target == NO_EXIT) {
    if (const int64_t first = firstOf({flag, name, key});
        first != 0 && !told.wasMeant(room, fields.exitKey))
      context.add(first, Check::DoorWithoutExit, "door on " + exitName + ", which has no exit",
                  subject);
    return;
  }
  // Past this block the flag's lines are read without a null test, which relies on a true
  // doorExists having come from a line recorded for it.
  if (!(here.*fields.doorExists)) {
    if (const int64_t first = firstOf({name, key});
        first != 0 && !told.wasMeant(room, fields.doorExistsKey)) {
      context.add(first, Check::DoorWithoutFlag,
                  "door name or key on " + exitName + " without " +
                      std::string(fields.doorExistsKey) + " True; the exit shows no door",
                  subject);
    }
    return;
  }
  // No return here: a door without a name can be one-sided as well, and then gets both findings.
  if ((here.*fields.doorName).empty() && !told.wasMeant(room, fields.doorNameKey)) {
    context.add(flag->back(), Check::DoorWithoutName,
                "door on " + exitName + " without a name; it shows as A closed ''", subject);
  }
  const DirectionInfo& back = oppositeOf(fields);
  const RoomTable& rooms = context.rooms;
  // The target must be valid before it indexes the tables. A pair is told once, from the side that
  // has the door: if East of room 3 has one and West of room 7, leading back, has none, room 7's
  // turn ends at the flag test above.
  if (isValidRoom(target) && target != room && context.result.defined[target] &&
      rooms[target].*back.exit == room && !(rooms[target].*back.doorExists)) {
    context.add(flag->back(), Check::OneSidedDoor,
                "door on " + exitName + ", but none on " + std::string(back.exitKey) + " of " +
                    roomName(target) + ", which leads back; the door shows one way only",
                subject);
  }
}

}  // namespace

void checkExitsAndDoors(CheckContext& context) {
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!context.result.defined[r]) continue;
    // Gathered over all directions, so that a room with several self-exits gets one finding that
    // lists them.
    std::vector<std::string> selfExits;
    int64_t selfExitLine = 0;
    for (const DirectionInfo& direction : DIRECTIONS) {
      if (checkExit(context, r, direction)) {
        selfExits.emplace_back(direction.exitKey);
        const int64_t line = context.settersOf(r, direction.exitKey)->back();
        selfExitLine = selfExitLine == 0 ? line : std::min(selfExitLine, line);
      }
      checkDoor(context, r, direction);
    }
    if (!selfExits.empty()) {
      context.add(selfExitLine, Check::SelfExit,
                  listed(selfExits) + " of " + roomName(r) + " " +
                      agreeing(static_cast<int64_t>(selfExits.size()), "leads", "lead") +
                      " back into " + roomName(r) + " itself",
                  {r, listed(selfExits)});
    }
  }
}

void checkMap(CheckContext& context) {
  const RoomTable& rooms = context.rooms;
  // The layout is kept in the result, and the reference below reads it there, so the result's
  // layout must not be replaced while this loop runs.
  context.result.layout = layOutGrid(rooms, context.result.defined);
  const GridLayout& layout = context.result.layout;
  const auto isContradiction = [&](int32_t room, Direction direction) {
    return std::any_of(
        layout.contradictions.begin(), layout.contradictions.end(),
        [&](const MapContradiction& c) { return c.room == room && c.direction == direction; });
  };
  // The return halves of pairs already told, skipped when the loop comes to them.
  std::vector<std::pair<int32_t, Direction>> told;
  for (const MapContradiction& c : layout.contradictions) {
    if (c.target == c.room) continue;  // a self-exit has a check of its own
    if (std::find(told.begin(), told.end(), std::make_pair(c.room, c.direction)) != told.end())
      continue;
    const DirectionInfo& d = directionInfo(c.direction);
    const auto* lines = context.settersOf(c.room, d.exitKey);
    if (lines == nullptr) continue;
    const DirectionInfo& back = oppositeOf(d);
    // A pair needs both exits to lead to each other and both to be contradictions. Only then is
    // the other half marked as told; an exit skipped above for having no line leaves its other
    // half to be told by itself.
    const bool pair =
        rooms[c.target].*back.exit == c.room && isContradiction(c.target, back.direction);
    if (pair) told.emplace_back(c.target, back.direction);
    // The offset to the target measured along the exit's direction. With dx 1 and the other steps
    // 0, a target 3 cells along x and 1 along y gives 3, and so does one exactly 3 along x; inLine
    // tells them apart.
    const int steps = (c.targetCell.x - c.roomCell.x) * d.dx +
                      (c.targetCell.y - c.roomCell.y) * d.dy +
                      (c.targetCell.level - c.roomCell.level) * d.dlevel;
    const GridCell inLine{c.roomCell.x + steps * d.dx, c.roomCell.y + steps * d.dy,
                          c.roomCell.level + steps * d.dlevel};
    // Equal cells alone are not enough: a target 2 cells behind gives steps of -2 and an inLine
    // that matches it too, so steps must also be positive.
    const bool between = steps > 0 && inLine.x == c.targetCell.x && inLine.y == c.targetCell.y &&
                         inLine.level == c.targetCell.level;
    // A pair is drawn with a mark or stub at each end; a lone exit's carries the target's number
    // instead, as in "as a stub numbered 12".
    context.add(lines->back(), Check::MapContradiction,
                std::string(d.exitKey) + " of " + roomName(c.room) + " leads to " +
                    roomName(c.target) + ", which the other exits place " +
                    describeOffset(c.roomCell, c.targetCell) + " of it" +
                    (between ? ", past another room" : "") + "; the map draws it" +
                    (pair ? " and " + std::string(back.exitKey) + " of " + roomName(c.target) +
                                ", which leads back, as " + (isVertical(d) ? "a mark" : "a stub") +
                                " at each end"
                          : std::string(isVertical(d) ? " as a mark" : " as a stub") +
                                " numbered " + std::to_string(c.target)),
                {c.room, std::string(d.exitKey)});
  }
}

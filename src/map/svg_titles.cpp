// The texts that a browser shows on hover over the SVG map.
#include "map/svg_titles.h"

#include <string_view>

#include "map/map_label.h"
#include "map/svg_markup.h"
#include "zone/limit_text.h"

namespace {

// Builds the hover texts of rooms, links and stubs from the map's exits and the zone's rooms. Each
// title is put together as plain text and escaped once, on return; escaping a part earlier would
// escape its ampersands twice. Room labels and door texts are therefore passed around unescaped.
constexpr int DESCRIPTION_LINES = 3;  // shown on hover

// Callers add the brackets only when this gives some text. A door whose name shortens to nothing
// still reads "door".
std::string doorText(const Room& room, const DirectionInfo& d) {
  if (!(room.*d.doorExists)) return "";
  const std::string name = shortText(room.*d.doorName);
  return name.empty() ? "door" : "door: " + name;
}

}  // namespace

std::string roomLabel(const MapModel& map, int32_t room) {
  return std::to_string(room) + " " + map.names[room];
}

// The target is used as an index into the map's names without a check, so the exit must lead to a
// room that the map holds.
std::string linkTitle(const MapModel& map, int32_t r, const DirectionInfo& d, bool twoWay) {
  const int32_t target = map.exit(r, d).target;
  std::string text = std::string(d.word);
  if (twoWay) text += " / " + std::string(oppositeOf(d).word);
  text += ": " + roomLabel(map, r) + (twoWay ? " \xE2\x80\x94 " : " \xE2\x86\x92 ") +
          roomLabel(map, target);
  const std::string door = doorText((*map.rooms)[r], d);
  if (!door.empty()) text += " (" + door + ")";
  return escapeXml(text);
}

std::string roomTitle(const MapModel& map, int32_t r) {
  const Room& room = (*map.rooms)[r];
  std::string text = "Room " + roomLabel(map, r);
  std::size_t start = 0;
  int shown = 0;
  // Takes one line per turn. A newline at the very end adds no empty line: for "a\nb\n" start goes
  // 0, 2, 4 and the loop stops, but blank lines in between count.
  while (start < room.description.size()) {
    std::size_t end = room.description.find('\n', start);
    if (end == std::string::npos) end = room.description.size();
    // Tested only once another line is known to exist, so a description of exactly three lines
    // gets no ellipsis.
    if (shown == DESCRIPTION_LINES) {
      text += "\n" + ELLIPSIS;
      break;
    }
    text += "\n" + shortText(std::string_view(room.description).substr(start, end - start));
    ++shown;
    start = end + 1;
  }
  for (const DirectionInfo& d : DIRECTIONS) {
    const MapExit& exit = map.exit(r, d);
    if (exit.kind == ExitKind::None) continue;
    text += "\n" + std::string(d.word) + " \xE2\x86\x92 ";
    // For these first two kinds only the number is printed, and no name is looked up.
    if (exit.kind == ExitKind::Outside) {
      text += std::to_string(exit.target) + " (" + OUTSIDE_TABLE + ")";
    } else if (exit.kind == ExitKind::FreeSlot) {
      text += std::to_string(exit.target) + " (no line defines it: " + FREE_ROOM_NAME + ")";
    } else {
      text += roomLabel(map, exit.target);
      // Remarks can add up, as in "12 Harbour Quay (one way) (not in line)", with the door after
      // them.
      if (!exit.leadsBack) text += " (one way)";
      if (exit.kind == ExitKind::Continued) {
        text += " (the map goes on there)";
      } else if (exit.kind != ExitKind::Straight) {
        text += " (not in line)";
      }
    }
    const std::string door = doorText(room, d);
    if (!door.empty()) text += " (" + door + ")";
  }
  if (!map.reached[r])
    text += map.reachedFromRoomsWithExits ? "\nNo exit leads here."
                                          : "\nNo chain of exits leads here from room 0.";
  if (map.marks.cutAtLineLimit[r])
    text += "\nPartly loaded: lines past " + LAST_LINE_READ +
            " set more of this room, and are never read.";
  return escapeXml(text);
}

std::string stubTitle(const MapModel& map, int32_t r, const DirectionInfo& d) {
  const MapExit& exit = map.exit(r, d);
  std::string text = std::string(d.exitKey) + " of room " + std::to_string(r) + " leads to room ";
  switch (exit.kind) {
    case ExitKind::Outside:
      text += std::to_string(exit.target) + ", " + OUTSIDE_TABLE;
      break;
    case ExitKind::FreeSlot:
      text += std::to_string(exit.target) + ", which no line defines: " + FREE_ROOM_NAME;
      break;
    case ExitKind::Continued:
      text += roomLabel(map, exit.target) + ": the map goes on there";
      break;
    // Takes every kind not listed above, None and Straight included, so callers must pass an exit
    // that really has a target room.
    default:
      text += roomLabel(map, exit.target) + ", which the map places elsewhere" +
              (exit.leadsBack ? "" : " (one way)");
  }
  const std::string door = doorText((*map.rooms)[r], d);
  if (!door.empty()) text += " (" + door + ")";
  return escapeXml(text);
}

// The attributes by which a program that shows the SVG map finds the rooms on it: the web page
// (src/web/page.js) marks the room the walk is in, and makes a click on a room "/goto N".
// They are all it relies on of the map's drawing, so they stay as they are however the map is
// drawn: each room's <g> carries data-room, its number, and data-level, its level.
#pragma once

#include <cstdint>
#include <string>

// The id of the <g> of room `room`, which the stubs and marks that lead to it link to:
// <a href="#room-12">.
inline std::string roomId(int32_t room) { return "room-" + std::to_string(room); }

// The attributes of the <g> of room `room` on level `level`, with a blank in front:
//   data-room="12" data-level="-1"
inline std::string roomHooks(int32_t room, int level) {
  return " data-room=\"" + std::to_string(room) + "\" data-level=\"" + std::to_string(level) + "\"";
}

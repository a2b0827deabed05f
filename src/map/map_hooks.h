// The attributes by which a program that shows the SVG map finds the rooms on it: the web page's
// map pane (src/web/map_view.js) marks the room the walk is in, and a click on a room is typed
// as "/goto N".
// They are all it relies on of the map's drawing, so they stay as they are however the map is
// drawn: each room's <g> carries data-room, its number, and data-level, its level.
#pragma once

#include <cstdint>
#include <string>

// The attributes of the <g> of room `room` on level `level`, with a blank in front:
//   data-room="12" data-level="-1"
inline std::string roomHooks(int32_t room, int level) {
  return " data-room=\"" + std::to_string(room) + "\" data-level=\"" + std::to_string(level) + "\"";
}

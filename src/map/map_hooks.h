// The attributes by which a program that shows the SVG map finds the rooms on it: the web page's
// map pane (src/web/map_view.js) marks the room the walk is in, and a click on a room is typed
// as "/goto N".
// They are all it relies on of the map's drawing, so they stay as they are however the map is
// drawn: each room's <g> carries data-room, its number, and data-level, its level.
#pragma once

#include <cstdint>
#include <string>

// The attribute of the <g> of each level's panel that says where on the picture the map's first
// column and first row would stand on it, "x,y": every level's room in one cell of the grid
// stands at the same distance from it, so that a page can lay one floor over another.
inline std::string levelOriginHook(int x, int y) {
  return " data-origin=\"" + std::to_string(x) + "," + std::to_string(y) + "\"";
}

// The id of the <g> of room `room`, which the stubs and marks that lead to it link to:
// <a href="#room-12">.
inline std::string roomId(int32_t room) { return "room-" + std::to_string(room); }

// The attributes of the <g> of room `room` on level `level`, with a blank in front:
//   data-room="12" data-level="-1"
inline std::string roomHooks(int32_t room, int level) {
  return " data-room=\"" + std::to_string(room) + "\" data-level=\"" + std::to_string(level) + "\"";
}

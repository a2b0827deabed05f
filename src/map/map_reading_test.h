// The SVG map of a zone read back in the map's tests: zones written in short, their maps, the
// rooms' boxes and the drawings of exits.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "map/grid_layout.h"
#include "map/map_model.h"
#include "map/reach.h"
#include "map/svg_map.h"
#include "svg_reading.h"
#include "test_support.h"
#include "zone/zone.h"

// The SVG map of the zone file `text`: every named room defined, reached as exits from room 0
// reach it.
inline std::string svgOf(const std::string& text) {
  const Zone zone = zoneOfBytes(text);
  bool defined[MAX_ROOMS] = {}, reached[MAX_ROOMS] = {}, cut[MAX_ROOMS] = {};
  for (int32_t r = 0; r < MAX_ROOMS; ++r) defined[r] = zone.rooms[r].name != FREE_ROOM_NAME;
  markReachedFromRoom0(ExitGraph(zone.rooms, defined), reached);
  const GridLayout layout = layOutGrid(zone.rooms, defined);
  std::ostringstream out;
  writeSvgMap(out, buildMapModel(zone.rooms, layout, {reached, cut}), "Zone");
  return out.str();
}

// A zone file of rooms named by number, and exits "0E1 1N2 3d0": room, direction letter (upper
// case for a pair, lower case one way), target; "5=Forest" gives room 5 that Sector.
inline std::string zoneText(int rooms, const std::string& exits) {
  std::string text = "ZoneNumber\t1\n";
  for (int r = 0; r < rooms; ++r)
    text += std::to_string(r) + "Name\tRoom " + std::to_string(r) + "\n";
  std::istringstream words(exits);
  std::string word;
  const std::string letters = "NESWUD";
  const char* keys[] = {"North", "East", "South", "West", "Up", "Down"};
  while (words >> word) {
    const std::size_t split = word.find_first_not_of("0123456789");
    const std::string room = word.substr(0, split);
    if (word[split] == '=') {
      text += room + "Sector\t" + word.substr(split + 1) + "\n";
      continue;
    }
    const char letter = word[split];
    const std::size_t d = letters.find(static_cast<char>(std::toupper(letter)));
    const std::string target = word.substr(split + 1);
    text += room + keys[d] + "\t" + target + "\n";
    if (std::isupper(static_cast<unsigned char>(letter)))
      text += target + keys[d ^ (d < 4 ? 2 : 1)] + "\t" + room + "\n";
  }
  return text;
}

struct Rect {
  double left, top, right, bottom;
  bool holds(const SvgPoint& p, double margin = 0) const {
    return p.x >= left - margin && p.x <= right + margin && p.y >= top - margin &&
           p.y <= bottom + margin;
  }
};

inline Rect rectOf(const SvgElement& e) {
  return {e.number("x"), e.number("y"), e.number("x") + e.number("width"),
          e.number("y") + e.number("height")};
}

// The box of each room: the first rect in its group.
inline std::vector<Rect> roomBoxes(const std::vector<SvgElement>& elements) {
  std::vector<Rect> boxes;
  const std::map<std::string, std::string>* last = nullptr;
  for (const SvgElement& e : elements) {
    const auto* room = e.group("room");
    if (e.name != "rect" || room == nullptr || room == last) continue;
    // Groups are copied per element; the room's is told apart by where its box starts.
    boxes.push_back(rectOf(e));
    last = room;
  }
  return boxes;
}

// The lines and paths that draw exits: in no room, no legend entry and no door.
inline std::vector<const SvgElement*> exitDrawings(const std::vector<SvgElement>& elements) {
  std::vector<const SvgElement*> drawings;
  for (const SvgElement& e : elements) {
    if ((e.name != "line" && e.name != "path") || e.group("room") != nullptr ||
        e.group("key") != nullptr || e.hasClass("door") || e.groups.empty())
      continue;
    drawings.push_back(&e);
  }
  return drawings;
}

// Whether the segment from `a` to `b`, less a little at each end, passes inside `box`.
inline bool crossesBox(SvgPoint a, SvgPoint b, const Rect& box) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length < 5) return false;
  const Rect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  for (int k = 0; k <= 50; ++k) {
    const double t = (2 + (length - 4) * k / 50) / length;
    if (inside.holds({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return true;
  }
  return false;
}

// Rooms 0 to 8 in a 3 by 3 grid, room 0 at the south-west corner, with a room 9 north of room 8
// whose way in was mistyped: 8 North leads to room 3.
inline constexpr const char* MISTYPED_GRID =
    "0E1 1E2 3E4 4E5 6E7 7E8 0N3 3N6 1N4 4N7 2N5 5N8 9s8 8n3";

// A maze built like a real one: `rooms` rooms on a grid `columns` wide, each exit leading to its
// neighbour on the grid and back, or, one time in `wrong` or so, one way to some other room.
inline std::string mazeText(int rooms, int columns, int wrong, unsigned seed) {
  std::string text = "ZoneNumber\t9\n";
  for (int r = 0; r < rooms; ++r) text += std::to_string(r) + "Name\tTwisty Passage\n";
  const char* keys[] = {"North", "East", "South", "West"};
  const int dx[] = {0, 1, 0, -1}, dy[] = {-columns, 0, columns, 0};
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
  };
  for (int r = 0; r < rooms; ++r) {
    for (int d = 0; d < 4; ++d) {
      const int column = r % columns + dx[d];
      const int neighbour = r + dx[d] + dy[d];
      const bool onGrid = column >= 0 && column < columns && neighbour >= 0 && neighbour < rooms;
      int target = onGrid ? neighbour : -1;
      if (next() % wrong == 0) target = next() % rooms;
      if (target >= 0) text += std::to_string(r) + keys[d] + "\t" + std::to_string(target) + "\n";
    }
  }
  return text;
}

// A number drawn on the map, as a box from its baseline: the digits, a minus sign, blanks and
// the triangles of the levels in bold DejaVu Sans, the widest font the style names.
struct DrawnNumber {
  double left, top, right, bottom;
  std::string text;
  const SvgElement* element;
};

inline DrawnNumber drawnNumber(const SvgElement& e) {
  double width = 0;
  for (std::size_t i = 0; i < e.content.size(); ++i) {
    const auto byte = static_cast<unsigned char>(e.content[i]);
    if (byte >= 0xE0) {
      width += 8;
      i += 2;
    } else {
      width += byte == ' ' ? 4 : 7;
    }
  }
  const std::string anchor = e.attribute("text-anchor");
  const double x = e.number("x"), y = e.number("y");
  const double left = anchor == "end" ? x - width : anchor == "middle" ? x - width / 2 : x;
  return {left, y - 8, left + width, y + 2, e.content, &e};
}

// The distance between two numbers' boxes, 0 where they touch.
inline double distanceBetween(const DrawnNumber& a, const DrawnNumber& b) {
  const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
  const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
  return std::hypot(dx, dy);
}

// The level of each room, by number, from the data-level of its group.
inline std::map<std::string, std::string> levelOfRooms(const std::vector<SvgElement>& elements) {
  std::map<std::string, std::string> levels;
  for (const SvgElement& e : elements)
    if (e.name == "g" && e.hasClass("room"))
      levels[e.attribute("data-room")] = e.attribute("data-level");
  return levels;
}

// The CIE76 colour difference ΔE*ab of two colours #rrggbb, under D65.
inline double deltaE(const std::string& a, const std::string& b) {
  const auto lab = [](const std::string& hex) {
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
      const double c =
          std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16) / 255.0;
      rgb[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    const double xyz[3] = {(0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047,
                           0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2],
                           (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i)
      f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
    return std::vector<double>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
  };
  const std::vector<double> p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}

// The fill of each room's box, by room number, from the style sheet.
inline std::map<std::string, std::string> fillOfRooms(const std::string& svg) {
  const std::map<std::string, std::string> fills = classFills(svg);
  std::map<std::string, std::string> fillOfRoom;
  for (const SvgElement& e : readSvg(svg)) {
    if (e.name != "rect" || !e.hasClass("box") || e.group("room") == nullptr) continue;
    std::istringstream classes(e.attribute("class"));
    std::string cls, last;
    while (classes >> cls) last = cls;
    fillOfRoom[e.group("room")->at("data-room")] = fills.at(last);
  }
  return fillOfRoom;
}

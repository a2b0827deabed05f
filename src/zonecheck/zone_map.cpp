// The zone map in DOT, on the grid.
#include "zonecheck/zone_map.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "zone/directions.h"
#include "zone/room_table.h"
#include "zonecheck/display_text.h"
#include "zonecheck/map_label.h"

namespace {

// A cell in points; a box in inches, as DOT counts them.
constexpr int PITCH_X = 200, PITCH_Y = 100;
constexpr const char* BOX_WIDTH = "1.95";
constexpr const char* BOX_HEIGHT = "0.7";
constexpr int NAME_WIDTH = 128, NAME_SIZE = 11;  // the name's room in a box, in points

// A DOT string: the text as UTF-8, which DOT requires, with control bytes dropped, quotes and
// backslashes escaped, and LF as a line break.
std::string dotText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t start = 0;;) {
    const std::size_t lf = text.find('\n', start);
    for (const char c : displayText(text.substr(start, lf - start), Controls::Drop)) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    if (lf == std::string_view::npos) break;
    out += "\\n";
    start = lf + 1;
  }
  return out + "\"";
}

std::string place(int32_t room) {
  return "[" + std::to_string(zoneNumber) + ":" + std::to_string(room) + "]";
}

std::string position(int x, int y) {
  return "pos=\"" + std::to_string(x) + "," + std::to_string(y) + "!\"";
}

}  // namespace

void writeZoneMap(std::ostream& out, const ZoneCheck& check, const GridLayout& layout,
                  const std::string& title) {
  // Levels stand side by side, each as wide as its rooms and a cell apart.
  std::map<int, std::pair<int, int>> span;  // level: its first and last x
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    const GridCell& c = layout.cell[r];
    auto [it, fresh] = span.try_emplace(c.level, c.x, c.x);
    it->second.first = std::min(it->second.first, c.x);
    it->second.second = std::max(it->second.second, c.x);
  }
  std::map<int, int> shift;  // level: added to x
  int next = 0;
  for (const auto& [level, range] : span) {
    shift[level] = next - range.first;
    next += range.second - range.first + 2;
  }
  const auto at = [&](int32_t room, int dx = 0, int dy = 0) {
    const GridCell& c = layout.cell[room];
    return position((c.x + shift[c.level]) * PITCH_X + dx, c.y * PITCH_Y + dy);
  };

  out << "digraph zone {\n"
      << "  graph [layout=neato, inputscale=72, splines=line, outputorder=edgesfirst, label="
      << dotText(title) << ", labelloc=t, fontname=\"Helvetica\", fontsize=16];\n"
      << "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#fdf6e3\", color=\"#5b4a32\", "
      << "fontname=\"Helvetica\", fontsize=" << NAME_SIZE << ", width=" << BOX_WIDTH
      << ", height=" << BOX_HEIGHT << ", fixedsize=true];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=8, color=\"#5b4a32\", fontcolor=\"#5b4a32\", "
      << "arrowsize=0.7];\n";
  for (const auto& [level, range] : span) {
    std::string label = "Level " + std::to_string(level);
    if (level != 0) label += level > 0 ? " (up)" : " (down)";
    out << "  level" << (level < 0 ? "_" : "") << std::abs(level) << " [shape=plaintext, "
        << "style=\"\", fontsize=13, fontcolor=\"#6b6254\", label=" << dotText(label) << ", "
        << position((range.first + shift[level]) * PITCH_X, (layout.height - 1) * PITCH_Y + 70)
        << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    const Room& room = rooms[r];
    std::string label;
    for (const std::string& line : nameLines(displayText(room.name), NAME_WIDTH, NAME_SIZE))
      label += line + "\n";
    label += place(r);
    // Up and down are marks on the room, with the number of the room they lead to.
    for (const DirectionInfo& d : DIRECTIONS) {
      if (!isVertical(d) || room.*d.exit == NO_EXIT) continue;
      label += std::string(d.dlevel > 0 ? "  \xE2\x96\xB2" : "  \xE2\x96\xBC") +
               std::to_string(room.*d.exit);
    }
    out << "  r" << r << " [label=" << dotText(label) << ", " << at(r);
    if (!check.reached[r]) out << ", fillcolor=\"#ebebeb\", style=\"rounded,filled,dashed\"";
    if (check.cutAtLineLimit[r]) out << ", color=\"#d7191c\", penwidth=2";
    out << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    const Room& room = rooms[r];
    for (const DirectionInfo& d : DIRECTIONS) {
      const int32_t target = room.*d.exit;
      if (target == NO_EXIT) continue;
      const int di = static_cast<int>(d.direction);
      if (!isValidRoom(target) || !layout.placed[target]) {
        // A red marker beside the room, the way the exit leaves.
        const std::string broken = "broken_" + std::to_string(r) + "_" + std::string(d.word);
        const int dx = isVertical(d) ? 80 : d.dx * PITCH_X / 2;
        const int dy = isVertical(d) ? d.dlevel * 42 : d.dy * PITCH_Y / 2;
        out << "  " << broken << " [label=\"" << target
            << "\", shape=octagon, width=0.4, height=0.3, fontsize=9, style=filled, "
               "fillcolor=\"#fde0dd\", color=\"#d7191c\", fontcolor=\"#d7191c\", "
            << at(r, dx, dy) << "];\n"
            << "  r" << r << " -> " << broken << " [color=\"#d7191c\"];\n";
        continue;
      }
      const DirectionInfo& back = oppositeOf(d);
      const bool straight = layout.straight[r][di];
      if (straight && isVertical(d)) continue;  // shown as a mark
      const bool twoWay = target != r && rooms[target].*back.exit == r &&
                          layout.straight[target][static_cast<int>(back.direction)] == straight;
      // A two-way pair is one edge, drawn by its room whose exit points east, north or up.
      if (twoWay && d.dx + d.dy + d.dlevel < 0) continue;
      std::string attributes = twoWay ? "dir=none" : "";
      const auto add = [&](const std::string& attribute) {
        attributes += (attributes.empty() ? "" : ", ") + attribute;
      };
      std::string label;
      if (room.*d.doorExists || (twoWay && rooms[target].*back.doorExists)) {
        label = room.*d.doorExists ? room.*d.doorName : rooms[target].*back.doorName;
        add("color=\"#b5651d\", penwidth=2.5");
      }
      if (!straight) {
        // Out of line: dashed and named, as the grid cannot show where it goes.
        std::string word(d.word);
        if (twoWay) word += " / " + std::string(back.word);
        label = word + ", out of line" + (label.empty() ? "" : ": " + label);
        add("style=dashed, color=\"#e66101\", fontcolor=\"#e66101\"");
      }
      if (!label.empty()) add("label=" + dotText(label));
      out << "  r" << r << " -> r" << target;
      if (!attributes.empty()) out << " [" << attributes << "]";
      out << ";\n";
    }
  }
  out << "}\n";
}

// The zone map in DOT, on the grid.
#include "map/dot_map.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "map/map_label.h"
#include "map/shelving.h"
#include "zone/directions.h"
#include "zone/display_text.h"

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

std::string place(int32_t zoneNumber, int32_t room) {
  return "[" + std::to_string(zoneNumber) + ":" + std::to_string(room) + "]";
}

std::string position(int x, int y) {
  return "pos=\"" + std::to_string(x) + "," + std::to_string(y) + "!\"";
}

}  // namespace

void writeDotMap(std::ostream& out, const MapModel& map, int32_t zoneNumber,
                 const std::string& title) {
  const RoomTable& rooms = *map.rooms;
  const GridLayout& layout = *map.layout;
  // Each level is a block of its own, a row higher for its label, and the blocks stand in rows
  // a cell apart, in the rows that leave the least room empty.
  std::vector<ShelfBox> blocks;
  int widest = 0, total = 0;
  for (const MapPanel& panel : map.panels) {
    blocks.push_back({panel.columns, panel.rows + 1});
    widest = std::max(widest, panel.columns);
    total += panel.columns + 1;
  }
  std::vector<int> limits;
  for (int limit = widest; limit <= std::max(widest, total); ++limit) limits.push_back(limit);
  // Of the row widths, the one with the least area in a picture at most three times as wide as
  // high; failing that, the narrowest.
  const auto fits = [](const Shelving& s) {
    return s.width * CELL_WIDTH_PER_HEIGHT <= 3 * s.height;
  };
  const auto area = [](const Shelving& s) {
    return static_cast<long>(s.width * CELL_WIDTH_PER_HEIGHT) * s.height;
  };
  const Shelving shelving =
      bestShelving(blocks, limits, 1, 0, [&](const Shelving& tried, const Shelving& best) {
        return fits(tried) && (!fits(best) || area(tried) < area(best));
      });
  const auto pointOf = [&](int panel, int column, int row) {
    const Shelving::Spot& spot = shelving.spots[static_cast<std::size_t>(panel)];
    return std::make_pair((spot.left + column) * PITCH_X, -(spot.top + 1 + row) * PITCH_Y);
  };
  const auto at = [&](int32_t room, int dx = 0, int dy = 0) {
    const auto [x, y] = pointOf(map.panelOf[room], map.column(room), map.row(room));
    return position(x + dx, y + dy);
  };

  out << "digraph zone {\n"
      << "  graph [layout=neato, inputscale=72, splines=line, outputorder=edgesfirst, label="
      << dotText(title) << ", labelloc=t, fontname=\"Helvetica\", fontsize=16];\n"
      << "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#fdf6e3\", color=\"#5b4a32\", "
      << "fontname=\"Helvetica\", fontsize=" << NAME_SIZE << ", width=" << BOX_WIDTH
      << ", height=" << BOX_HEIGHT << ", fixedsize=true];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=8, color=\"#5b4a32\", fontcolor=\"#5b4a32\", "
      << "arrowsize=0.7];\n";
  for (std::size_t i = 0; i < map.panels.size(); ++i) {
    const int level = map.panels[i].level;
    const int panel = static_cast<int>(i);
    std::string label = "Level " + std::to_string(level);
    if (level != 0) label += level > 0 ? " (up)" : " (down)";
    out << "  level" << (level < 0 ? "_" : "") << std::abs(level) << " [shape=plaintext, "
        << "style=\"\", fontsize=13, fontcolor=\"#6b6254\", label=" << dotText(label) << ", "
        << position(pointOf(panel, 0, -1).first, pointOf(panel, 0, -1).second - 30) << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    const Room& room = rooms[r];
    std::string label;
    for (const std::string& line : nameLines(displayText(room.name), NAME_WIDTH, NAME_SIZE))
      label += line + "\n";
    label += place(zoneNumber, r);
    // Up and down are marks on the room, with the number of the room they lead to.
    for (const DirectionInfo& d : DIRECTIONS) {
      if (!isVertical(d) || room.*d.exit == NO_EXIT) continue;
      label += std::string(d.dlevel > 0 ? "  \xE2\x96\xB2" : "  \xE2\x96\xBC") +
               std::to_string(room.*d.exit);
    }
    out << "  r" << r << " [label=" << dotText(label) << ", " << at(r);
    if (!map.marks.reached[r]) out << ", fillcolor=\"#ebebeb\", style=\"rounded,filled,dashed\"";
    if (map.marks.cutAtLineLimit[r]) out << ", color=\"#d7191c\", penwidth=2";
    out << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    const Room& room = rooms[r];
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      const int32_t target = exit.target;
      if (exit.kind == ExitKind::None) continue;
      if (exit.isBroken()) {
        // A red marker beside the room, the way the exit leaves.
        const std::string broken = "broken_" + std::to_string(r) + "_" + std::string(d.word);
        const int dx = isVertical(d) ? 80 : d.dx * PITCH_X / 2;
        const int dy = isVertical(d) ? d.dlevel * 42 : d.dy * PITCH_Y / 2;
        out << "  " << broken << " [label=\"" << target
            << "\", shape=octagon, width=0.4, height=0.3, fixedsize=false, fontsize=9, "
               "style=filled, "
               "fillcolor=\"#fde0dd\", color=\"#d7191c\", fontcolor=\"#d7191c\", "
            << at(r, dx, dy) << "];\n"
            << "  r" << r << " -> " << broken << " [color=\"#d7191c\"];\n";
        continue;
      }
      const DirectionInfo& back = oppositeOf(d);
      // A link that a fold of a long part cuts is drawn as it is: DOT has room for it.
      const bool straight = exit.kind == ExitKind::Straight || exit.kind == ExitKind::Continued;
      if (straight && isVertical(d)) continue;  // shown as a mark
      // A two-way pair is one edge, drawn by its room whose exit points east, north or up.
      if (exit.twoWay && d.dx + d.dy + d.dlevel < 0) continue;
      std::string attributes = exit.twoWay ? "dir=none" : "";
      const auto add = [&](const std::string& attribute) {
        attributes += (attributes.empty() ? "" : ", ") + attribute;
      };
      std::string label;
      if (exit.door || (exit.twoWay && map.exit(target, back).door)) {
        label = exit.door ? room.*d.doorName : rooms[target].*back.doorName;
        add("color=\"#b5651d\", penwidth=2.5");
      }
      if (!straight) {
        // Out of line: dashed and labelled, as the grid cannot show where it goes.
        std::string word(d.word);
        if (exit.twoWay) word += " / " + std::string(back.word);
        label = word + ", out of line" + (label.empty() ? "" : ": " + label);
        add("style=dashed, color=\"#e66101\", fontcolor=\"#e66101\"");
      }
      // A door's name is a tooltip: as a label it would not fit the short link between boxes.
      if (!straight && !label.empty()) add("label=" + dotText(label));
      if (straight && !label.empty()) add("tooltip=" + dotText(label));
      out << "  r" << r << " -> r" << target;
      if (!attributes.empty()) out << " [" << attributes << "]";
      out << ";\n";
    }
  }
  out << "}\n";
}

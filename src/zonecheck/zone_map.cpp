// The zone map in DOT, on the grid.
#include "zonecheck/zone_map.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "zone/directions.h"
#include "zone/room_table.h"
#include "zonecheck/display_text.h"
#include "zonecheck/grid_layout.h"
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

std::string place(int32_t zoneNumber, int32_t room) {
  return "[" + std::to_string(zoneNumber) + ":" + std::to_string(room) + "]";
}

std::string position(int x, int y) {
  return "pos=\"" + std::to_string(x) + "," + std::to_string(y) + "!\"";
}

}  // namespace

void writeZoneMap(std::ostream& out, const Zone& zone, const ZoneCheck& check,
                  const GridLayout& layout, const std::string& title) {
  const RoomTable& rooms = zone.rooms;
  // Each level is a block of its own, runs of empty columns and rows shrunk to one, and the
  // blocks stand in rows a cell apart, in the rows that leave the least room empty.
  struct Block {
    std::map<int, int> column, row;  // x and y to the block's own column and row
    int columns = 0, rows = 0;
    int left = 0, top = 0;  // in cells, rows counted down from the top of the picture
  };
  std::map<int, Block> blocks;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    Block& block = blocks[layout.cell[r].level];
    block.column[layout.cell[r].x] = 0;
    block.row[layout.cell[r].y] = 0;
  }
  int widest = 0, total = 0;
  for (auto& [level, block] : blocks) {
    block.columns = squeezeSpots(block.column, false);
    block.rows = squeezeSpots(block.row, true) + 1;  // and a row for the label
    widest = std::max(widest, block.columns);
    total += block.columns + 1;
  }
  const auto arrange = [&](int limit) {
    int x = 0, top = 0, shelf = 0, width = 0;
    for (auto& [level, block] : blocks) {
      if (x > 0 && x + block.columns > limit) {
        top += shelf;
        x = 0;
        shelf = 0;
      }
      block.left = x;
      block.top = top;
      x += block.columns + 1;
      width = std::max(width, x - 1);
      shelf = std::max(shelf, block.rows);
    }
    return std::make_pair(width * CELL_WIDTH_PER_HEIGHT, top + shelf);  // in cell heights
  };
  // Of the row widths, the one with the least area in a picture at most three times as wide as
  // high; failing that, the narrowest.
  int bestLimit = widest;
  long bestArea = -1;
  for (int limit = widest; limit <= std::max(widest, total); ++limit) {
    const auto [width, height] = arrange(limit);
    if (width <= 3 * height && (bestArea < 0 || static_cast<long>(width) * height < bestArea)) {
      bestArea = static_cast<long>(width) * height;
      bestLimit = limit;
    }
  }
  arrange(bestLimit);
  const auto pointOf = [&](int level, int column, int row) {
    const Block& block = blocks.at(level);
    return std::make_pair((block.left + column) * PITCH_X, -(block.top + 1 + row) * PITCH_Y);
  };
  const auto at = [&](int32_t room, int dx = 0, int dy = 0) {
    const GridCell& c = layout.cell[room];
    const Block& block = blocks.at(c.level);
    const auto [x, y] = pointOf(c.level, block.column.at(c.x), block.row.at(c.y));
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
  for (const auto& [level, block] : blocks) {
    std::string label = "Level " + std::to_string(level);
    if (level != 0) label += level > 0 ? " (up)" : " (down)";
    out << "  level" << (level < 0 ? "_" : "") << std::abs(level) << " [shape=plaintext, "
        << "style=\"\", fontsize=13, fontcolor=\"#6b6254\", label=" << dotText(label) << ", "
        << position(pointOf(level, 0, -1).first, pointOf(level, 0, -1).second - 30) << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!layout.placed[r]) continue;
    const Room& room = rooms[r];
    std::string label;
    for (const std::string& line : nameLines(displayText(room.name), NAME_WIDTH, NAME_SIZE))
      label += line + "\n";
    label += place(zone.zoneNumber, r);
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
            << "\", shape=octagon, width=0.4, height=0.3, fixedsize=false, fontsize=9, "
               "style=filled, "
               "fillcolor=\"#fde0dd\", color=\"#d7191c\", fontcolor=\"#d7191c\", "
            << at(r, dx, dy) << "];\n"
            << "  r" << r << " -> " << broken << " [color=\"#d7191c\"];\n";
        continue;
      }
      const DirectionInfo& back = oppositeOf(d);
      // A link that a fold of a long part cuts is drawn as it is: DOT has room for it.
      const bool straight = layout.straight[r][di] || layout.continued[r][di];
      if (straight && isVertical(d)) continue;  // shown as a mark
      const bool twoWay = target != r && rooms[target].*back.exit == r &&
                          (layout.straight[target][static_cast<int>(back.direction)] ||
                           layout.continued[target][static_cast<int>(back.direction)]) == straight;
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
        // Out of line: dashed and labelled, as the grid cannot show where it goes.
        std::string word(d.word);
        if (twoWay) word += " / " + std::string(back.word);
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

// The zone map in DOT: the SVG map's panels and rooms, pinned where the SVG map draws them.
#include "map/dot_map.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "map/map_geometry.h"
#include "map/map_label.h"
#include "map/sector_fill.h"
#include "zone/directions.h"
#include "zone/display_text.h"

namespace {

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

// A point of the SVG map as a DOT position, in points with y upwards.
std::string position(Point p) {
  return "pos=\"" + std::to_string(p.x) + "," + std::to_string(-p.y) + "!\"";
}

std::string inches(int points) {
  std::string hundredths = std::to_string(points * 100 / 72);
  if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
  return hundredths.substr(0, hundredths.size() - 2) + "." +
         hundredths.substr(hundredths.size() - 2);
}

// Where the marker of an exit that is not a link stands: by its stub's number, or beside the
// up and down marks.
Point markerOf(const MapGeometry& geometry, int32_t room, const DirectionInfo& d) {
  if (!isVertical(d)) return geometry.stubOf(room, d).label;
  const Point b = geometry.boxOf(room);
  return {b.x + BOX_W + 14, d.dlevel > 0 ? b.y + 10 : b.y + BOX_H - 10};
}

}  // namespace

void writeDotMap(std::ostream& out, const MapModel& map, int32_t zoneNumber,
                 const std::string& title) {
  const RoomTable& rooms = *map.rooms;
  const MapGeometry geometry(map);
  const std::vector<std::string> fills = sectorFills(map.sectors);
  out << "digraph zone {\n"
      << "  graph [layout=neato, inputscale=72, splines=line, outputorder=nodesfirst, label="
      << dotText(title) << ", labelloc=t, fontname=\"Helvetica\", fontsize=16];\n"
      << "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#fdf6e3\", color=\"#5b4a32\", "
      << "fontname=\"Helvetica\", fontsize=" << NAME_SIZE
      << ", fontcolor=\"#2b2118\", width=" << inches(BOX_W) << ", height=" << inches(BOX_H)
      << ", fixedsize=true];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=8, color=\"#5b4a32\", fontcolor=\"#5b4a32\", "
      << "arrowsize=0.7];\n";
  // The panels first, so that the rooms stand on them; the highest level on top, as on the
  // SVG map.
  for (std::size_t i = 0; i < map.panels.size(); ++i) {
    const MapGeometry::PanelBox& p = geometry.panels()[i];
    const int level = map.panels[i].level;
    const std::string name =
        map.panels[i].lone ? "_lone"
                           : std::string(level < 0 ? "_" : "") + std::to_string(std::abs(level));
    out << "  panel" << name << " [label=\"\", style=\"rounded,filled\", fillcolor=\"#f6f4ee\", "
        << "color=\"#d9d3c3\", width=" << inches(p.w) << ", height=" << inches(p.h) << ", "
        << position({p.x + p.w / 2, p.y + p.h / 2}) << "];\n";
    const std::string label = panelLabel(map.panels[i]);
    out << "  level" << name << " [shape=plaintext, style=\"\", fixedsize=false, fontsize=13, "
        << "fontcolor=\"#564d40\", label=" << dotText(label) << ", "
        << position({p.x + 12 + textWidth(label, PANEL_LABEL_SIZE) / 2, p.y + 16}) << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    const Room& room = rooms[r];
    std::string label;
    for (const std::string& line :
         nameLines(displayText(withoutColourCodes(room.name)), NAME_WIDTH, NAME_SIZE, NAME_LINES))
      label += line + "\n";
    label += place(zoneNumber, r);
    // Up and down are marks on the room, with the number of the room they lead to.
    for (const DirectionInfo& d : DIRECTIONS) {
      if (!isVertical(d) || room.*d.exit == NO_EXIT) continue;
      label += std::string(d.dlevel > 0 ? "  \xE2\x96\xB2" : "  \xE2\x96\xBC") +
               std::to_string(room.*d.exit);
    }
    out << "  r" << r << " [label=" << dotText(label) << ", " << position(geometry.middleOf(r));
    if (map.sectorOf[r] >= 0)
      out << ", fillcolor=\"" << fills[static_cast<std::size_t>(map.sectorOf[r])] << "\"";
    if (!map.reached[r]) out << ", style=\"rounded,filled,dashed\"";
    if (map.marks.cutAtLineLimit[r]) out << ", color=\"#d7191c\", penwidth=2";
    out << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!map.layout->placed[r]) continue;
    const Room& room = rooms[r];
    for (const DirectionInfo& d : DIRECTIONS) {
      const MapExit& exit = map.exit(r, d);
      const int32_t target = exit.target;
      const DirectionInfo& back = oppositeOf(d);
      if (exit.kind == ExitKind::None) continue;
      if (exit.kind == ExitKind::Straight && isVertical(d)) continue;  // shown as a mark
      const bool door = exit.door || (exit.drawsLink && exit.twoWay && map.exit(target, back).door);
      // The door of a pair drawn as one edge may be the way back's.
      const std::string& doorName =
          !door || exit.door ? room.*d.doorName : rooms[target].*back.doorName;
      if (exit.drawsLink || exit.self) {
        // A two-way pair is one edge; a self-exit a loop.
        std::string attributes = exit.twoWay ? "dir=none" : "";
        const auto add = [&](const std::string& attribute) {
          attributes += (attributes.empty() ? "" : ", ") + attribute;
        };
        if (exit.self) add("style=dashed, color=\"#e66101\"");
        // A door's name is a tooltip: as a label it would not fit the short link between boxes.
        if (door) add("color=\"#b5651d\", penwidth=2.5, tooltip=" + dotText(doorName));
        out << "  r" << r << " -> r" << target;
        if (!attributes.empty()) out << " [" << attributes << "]";
        out << ";\n";
        continue;
      }
      if (exit.kind == ExitKind::Straight) continue;  // the other end of a pair draws it
      // Out of line, broken or cut by a fold: a marker beside the room, the way the exit
      // leaves, that names the room it leads to.
      const char* colour = exit.isBroken()                    ? "#b30f12"
                           : exit.kind == ExitKind::Continued ? "#5b4a32"
                                                              : "#a33b00";
      const std::string marker = "exit_" + std::to_string(r) + "_" + std::string(d.word);
      out << "  " << marker << " [label=\"" << target
          << "\", shape=" << (exit.isBroken() ? "octagon" : "box")
          << ", width=0.4, height=0.3, fixedsize=false, fontsize=9, style=filled, "
             "fillcolor=\"#ffffff\", color=\""
          << colour << "\", fontcolor=\"" << colour << "\", " << position(markerOf(geometry, r, d))
          << "];\n"
          << "  r" << r << " -> " << marker << " [color=\"" << (door ? "#b5651d" : colour) << "\""
          << (exit.kind == ExitKind::OutOfLine ? ", style=dashed" : "")
          << (door ? ", penwidth=2.5, tooltip=" + dotText(doorName) : "") << "];\n";
    }
  }
  out << "}\n";
}

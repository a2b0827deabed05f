// The rooms on the SVG map.
#include "map/svg_rooms.h"

#include <vector>

#include "map/map_hooks.h"
#include "map/map_label.h"
#include "map/stub_numbers.h"
#include "map/svg_exits.h"
#include "map/svg_markup.h"
#include "map/svg_titles.h"

// Writes one room as an SVG group, appended piece by piece to the caller's string. The title comes
// first, then the box, the name lines, the number and the marks, so that later shapes are painted
// over the box. Names are escaped here, while the title arrives already escaped.
std::string sectorClass(int sector) { return "s" + std::to_string(sector); }

void writeRoom(std::string& out, const MapModel& map, const MapGeometry& geometry, int32_t r) {
  const Point b = geometry.boxOf(r);
  const int sector = map.sectorOf[r];
  out += "<g class=\"";
  out += map.reached[r] ? "room" : "room unreached";
  out += "\"" + roomHooks(r, map.layout->cell[r].level) + " id=\"" + roomId(r) + "\">";
  out += SvgTag("title").with(roomTitle(map, r));
  out += SvgTag("rect")
             .attr("class", sector < 0 ? "box" : "box " + sectorClass(sector))
             .attr("x", b.x)
             .attr("y", b.y)
             .attr("width", BOX_W)
             .attr("height", BOX_H)
             .attr("rx", 6)
             .selfClosing();
  const std::vector<std::string> lines =
      nameLines(map.drawnNames[r], NAME_WIDTH, NAME_SIZE, NAME_LINES);
  // The lines stand around the middle of the box, clear of the marks along its top and bottom.
  const int first = BOX_H / 2 + 4 - NAME_LINE * (static_cast<int>(lines.size()) - 1) / 2;
  // With one line the offset is BOX_H / 2 + 4; a second line moves the first up by half of
  // NAME_LINE. The size is cast to int because unsigned arithmetic would wrap below zero.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += svgText("name", {b.x + BOX_W / 2, b.y + first + NAME_LINE * static_cast<int>(i)})
               .with(escapeXml(lines[i]));
  }
  out += svgText("num", roomNumberAt(b)).with(std::to_string(r));
  writeUpDownMarks(out, map, geometry, r);
  if (map.marks.cutAtLineLimit[r]) {
    // A filled-in corner: up the left edge from 14 to 6 pixels, round the curve that matches the
    // box's rx of 6, along the top to 14, then closed by a diagonal.
    out += svgPath("cut", PathData()
                              .move({b.x, b.y + 14})
                              .line({b.x, b.y + 6})
                              .quadratic({b.x, b.y}, {b.x + 6, b.y})
                              .line({b.x + 14, b.y})
                              .close())
               .selfClosing();
  }
  out += "</g>\n";
}

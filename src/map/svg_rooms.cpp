// The rooms on the SVG map.
#include "map/svg_rooms.h"

#include <vector>

#include "map/map_hooks.h"
#include "map/map_label.h"
#include "map/svg_exits.h"
#include "map/svg_markup.h"
#include "map/svg_titles.h"

void writeRoom(std::string& out, const MapModel& map, const SvgGeometry& geometry, int32_t r) {
  const Room& room = (*map.rooms)[r];
  const Point b = geometry.boxOf(r);
  out += "<g class=\"room" + std::string(map.marks.reached[r] ? "" : " apart") + "\"" +
         roomHooks(r, map.layout->cell[r].level) + ">" + SvgTag("title").with(roomTitle(map, r)) +
         SvgTag("rect")
             .attr("x", b.x)
             .attr("y", b.y)
             .attr("width", BOX_W)
             .attr("height", BOX_H)
             .attr("rx", 6)
             .selfClosing();
  const std::vector<std::string> lines = nameLines(shortText(room.name), BOX_W - 16, 12);
  const int firstBaseline = lines.size() == 1 ? 31 : 25;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += svgText("name", {b.x + BOX_W / 2, b.y + firstBaseline + 14 * static_cast<int>(i)})
               .with(escapeXml(lines[i]));
  }
  out += svgText("num", {b.x + 6, b.y + BOX_H - 6}).with(std::to_string(r));
  writeUpDownMarks(out, map, geometry, r);
  if (map.marks.cutAtLineLimit[r]) {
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

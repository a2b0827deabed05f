// The zone map in SVG: the picture's frame, style and layers, from the background up.
#include "map/svg_map.h"

#include <algorithm>

#include "map/map_label.h"
#include "map/svg_exits.h"
#include "map/svg_geometry.h"
#include "map/svg_legend.h"
#include "map/svg_markup.h"
#include "map/svg_rooms.h"

namespace {

constexpr const char* STYLE =
    "text{font-family:Helvetica,Arial,'Liberation Sans','DejaVu Sans',sans-serif}"
    ".room rect{fill:#fdf6e3;stroke:#5b4a32;stroke-width:1.4}"
    ".apart rect{fill:#ebebeb;stroke:#9a9a9a;stroke-dasharray:4 3}"
    ".name{font-size:12px;fill:#2b2118;text-anchor:middle}"
    ".num{font-size:10px;fill:#8a7d68}"
    ".apart .name,.apart .num{fill:#8a8a8a}"
    ".link{stroke:#5b4a32;stroke-width:1.6;fill:none}"
    ".door{stroke:#b5651d;stroke-width:4}"
    ".vertical{fill:#6a3d9a}"
    ".vertical-num{font-size:10px;fill:#6a3d9a;text-anchor:end}"
    ".odd{stroke:#e66101;stroke-width:1.8;stroke-dasharray:6 3;fill:none}"
    ".odd-mark{fill:#e66101}"
    ".broken{stroke:#d7191c;stroke-width:1.6;fill:none}"
    ".broken-mark{fill:#d7191c}"
    ".broken-num{font-size:10px;font-weight:bold;fill:#d7191c;"
    "paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}"
    ".continued-num{font-size:10px;font-weight:bold;fill:#5b4a32}"
    ".cut{fill:#d7191c}"
    ".panel{fill:#f6f4ee;stroke:#d9d3c3}"
    ".panel-label{font-size:13px;font-weight:bold;fill:#6b6254}"
    ".title{font-size:18px;font-weight:bold;fill:#2b2118}"
    ".subtitle{font-size:12px;fill:#6b6254}"
    ".legend{font-size:11px;fill:#4a4035}";

constexpr const char* DEFS =
    "<defs>\n"
    "<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" "
    "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
    "fill=\"#5b4a32\"/></marker>\n"
    "<marker id=\"odd-arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
    "markerWidth=\"6\" markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
    "fill=\"#e66101\"/></marker>\n"
    "</defs>\n";

std::string subtitle(const MapModel& map) {
  const int placed = map.placedRooms;
  std::string text = std::to_string(placed) + (placed == 1 ? " room" : " rooms");
  const std::size_t levels = map.panels.size();
  if (levels > 1) text += " on " + std::to_string(levels) + " levels";
  const std::size_t odd = map.layout->contradictions.size();
  if (odd > 0)
    text += ", " + std::to_string(odd) + (odd == 1 ? " exit" : " exits") + " out of line";
  if (placed == 0) return "No line defines a room.";
  return text + ". Point at a room for its description and exits.";
}

std::string levelLabel(int level) {
  std::string label = "Level " + std::to_string(level);
  if (level > 0) label += " (up)";
  if (level < 0) label += " (down)";
  return label;
}

}  // namespace

void writeSvgMap(std::ostream& out, const MapModel& map, const std::string& title) {
  SvgGeometry geometry(map);
  const std::string sub = subtitle(map);
  geometry.widenTo(std::max(textWidth(shortText(title), 20), textWidth(sub, 12)) + 2 * MARGIN);
  const SvgLegend legend(map, geometry.width(), geometry.panelsBottom() + MARGIN);
  const int width = geometry.width();
  const int height = geometry.panelsBottom() + MARGIN + legend.height() + MARGIN;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">\n";
  svg += SvgTag("title").with(xmlText(title)) + "\n";
  svg += SvgTag("style").with(STYLE) + "\n";
  svg += DEFS;
  svg += SvgTag("rect")
             .attr("width", width)
             .attr("height", height)
             .attr("fill", "#ffffff")
             .selfClosing() +
         "\n";
  svg += svgText("title", {MARGIN, 32}).with(xmlText(title)) + "\n";
  svg += svgText("subtitle", {MARGIN, 50}).with(sub) + "\n";
  for (std::size_t i = 0; i < map.panels.size(); ++i) {
    const SvgGeometry::PanelBox& p = geometry.panels()[i];
    svg += SvgTag("rect")
               .attr("class", "panel")
               .attr("x", p.x)
               .attr("y", p.y)
               .attr("width", p.w)
               .attr("height", p.h)
               .attr("rx", 8)
               .selfClosing() +
           "\n" +
           svgText("panel-label", {p.x + 12, p.y + 20}).with(levelLabel(map.panels[i].level)) +
           "\n";
  }
  // Links under the curves under the rooms; the broken exits' numbers over all of them.
  std::string numbers;
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    if (map.layout->placed[r]) writeLinks(svg, numbers, map, geometry, r);
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    if (map.layout->placed[r]) writeCurves(svg, map, geometry, r);
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    if (map.layout->placed[r]) writeRoom(svg, map, geometry, r);
  svg += numbers;
  legend.write(svg);
  svg += "</svg>\n";
  out << svg;
}

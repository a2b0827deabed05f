// The zone map in SVG: the picture's frame, style and panels, each level's layers from its links
// up, and the legend.
#include "map/svg_map.h"

#include <algorithm>
#include <vector>

#include "map/map_geometry.h"
#include "map/map_hooks.h"
#include "map/map_label.h"
#include "map/sector_fill.h"
#include "map/svg_exits.h"
#include "map/svg_legend.h"
#include "map/svg_markup.h"
#include "map/svg_rooms.h"

namespace {

// Every text colour keeps 4.5:1 or more against what it stands on: the room's fill, whatever its
// Sector, the panel, or the white of the picture and of the halos behind stub numbers.
constexpr const char* STYLE_BEFORE_NAMES =
    "text{font-family:Helvetica,Arial,'Liberation Sans','DejaVu Sans',sans-serif}"
    ".box{fill:#fdf6e3;stroke:#5b4a32;stroke-width:1.4}"
    ".unreached .box{stroke-dasharray:5 3;stroke-width:1.8}"
    ".name{fill:#2b2118;text-anchor:middle;font-size:";
// Follows the font size of the names, which writeSvgMap puts in from NAME_SIZE. The order of rules
// matters: .hollow has the same weight as .stair, so it must come later for its white fill to win
// while the outline keeps the stair's colour. For stub numbers, paint-order draws the white stroke
// first, making it a halo behind the digits.
constexpr const char* STYLE_AFTER_NAMES =
    "px}"
    ".num{font-size:10px;fill:#4a4032}"
    ".link{stroke:#5b4a32;stroke-width:1.6;fill:none}"
    ".door{stroke:#b5651d;stroke-width:4}"
    ".stair{fill:#6a3d9a;stroke:#6a3d9a}"
    ".stair-odd{fill:#e66101;stroke:#e66101}"
    ".stair-broken{fill:#d7191c;stroke:#d7191c}"
    ".hollow{fill:#ffffff}"
    ".up-num{font-size:10px;fill:#4e2380;text-anchor:end}"
    ".up-num-odd{font-size:10px;font-weight:bold;fill:#7f2e00;text-anchor:end}"
    ".up-num-broken{font-size:10px;font-weight:bold;fill:#8c0b0e;text-anchor:end}"
    ".odd{stroke:#e66101;stroke-width:1.8;stroke-dasharray:4 2;fill:none}"
    ".broken{stroke:#d7191c;stroke-width:1.6;fill:none}"
    ".cut-mark{stroke:#5b4a32;stroke-width:1.6;fill:none}"
    ".stub-num-odd,.stub-num-broken,.stub-num-on{font-size:10px;font-weight:bold;"
    "paint-order:stroke;stroke:#ffffff;stroke-width:3px;stroke-linejoin:round}"
    ".stub-num-odd{fill:#a33b00}"
    ".stub-num-broken{fill:#b30f12}"
    ".stub-num-on{fill:#5b4a32}"
    ".cut{fill:#d7191c}"
    ".panel{fill:#f6f4ee;stroke:#d9d3c3}"
    ".panel-label{font-size:13px;font-weight:bold;fill:#564d40}"
    ".title{font-size:18px;font-weight:bold;fill:#2b2118}"
    ".subtitle{font-size:12px;fill:#5c5346}"
    ".legend{font-size:11px;fill:#4a4035}";

// Markers do not take on the colour of their line, so the fills repeat the strokes of .link and
// .odd and must change with them. refX at 10 puts the arrow's tip exactly on the line's end.
// Marker sizes count in stroke widths: 7 at 1.6 is about 11 pixels, 4 at 1.8 about 7. The legend's
// samples refer to both ids too.
constexpr const char* DEFS =
    "<defs>\n"
    "<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" "
    "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
    "fill=\"#5b4a32\"/></marker>\n"
    "<marker id=\"arrow-odd\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"4\" "
    "markerHeight=\"4\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
    "fill=\"#e66101\"/></marker>\n"
    "</defs>\n";

// Gives, for example, "12 rooms on 3 levels, the highest on top, 1 exit out of line" and the
// closing hint. It is made only of fixed words and numbers, which is why writeSvgMap can insert it
// without escaping; text from the zone would need xmlText.
std::string subtitle(const MapModel& map) {
  const int placed = map.placedRooms;
  if (placed == 0) return "No line defines a room.";
  std::string text = std::to_string(placed) + (placed == 1 ? " room" : " rooms");
  std::size_t levels = 0;
  for (const MapPanel& panel : map.panels) levels += panel.lone ? 0 : 1;
  if (levels > 1) text += " on " + std::to_string(levels) + " levels, the highest on top";
  int odd = 0;
  // Exits are counted one by one, so a pair that is out of line both ways adds 2.
  for (int32_t r = 0; r < MAX_ROOMS; ++r)
    for (const DirectionInfo& d : DIRECTIONS)
      odd += map.layout->placed[r] && map.exit(r, d).kind == ExitKind::OutOfLine;
  if (odd > 0)
    text += ", " + std::to_string(odd) + (odd == 1 ? " exit" : " exits") + " out of line";
  return text + ". Point at a room for its description and exits.";
}

// The style sheet's rules for the Sector fills.
std::string sectorStyle(const std::vector<std::string>& fills) {
  std::string style;
  // A value's position in fills is its class number, for the legend's samples as well. These rules
  // end the style sheet, so their fill wins over that of .box, which has the same weight.
  for (std::size_t s = 0; s < fills.size(); ++s)
    style += "." + sectorClass(static_cast<int>(s)) + "{fill:" + fills[s] + "}";
  return style;
}

}  // namespace

// The order of the first steps is fixed: the picture is widened before the legend is laid out,
// because the legend wraps at that width, and the legend's height is needed for the root tag's
// height. The whole picture is built in one string and written to the stream at the end.
void writeSvgMap(std::ostream& out, const MapModel& map, const std::string& title) {
  MapGeometry geometry(map);
  const std::string sub = subtitle(map);
  // The title is measured at size 20 but drawn at 18, which leaves some slack for its bold
  // letters.
  geometry.widenTo(std::max(textWidth(shortText(title), 20), textWidth(sub, 12)) + 2 * MARGIN);
  const std::vector<std::string> fills = sectorFills(map.sectors);
  const SvgLegend legend(map, fills, geometry.width(), geometry.panelsBottom() + MARGIN);
  const int width = geometry.width();
  const int height = geometry.panelsBottom() + MARGIN + legend.height() + MARGIN;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">\n";
  svg += SvgTag("title").with(xmlText(title)) + "\n";
  svg += SvgTag("style").with(STYLE_BEFORE_NAMES + std::to_string(NAME_SIZE) + STYLE_AFTER_NAMES +
                              sectorStyle(fills)) +
         "\n";
  svg += DEFS;
  // SVG has no background of its own; without this the dark title and legend would stand on
  // whatever colour the viewer shows.
  svg += SvgTag("rect")
             .attr("width", width)
             .attr("height", height)
             .attr("fill", "#ffffff")
             .selfClosing() +
         "\n";
  svg += svgText("title", {MARGIN, TITLE_BASELINE}).with(xmlText(title)) + "\n";
  svg += svgText("subtitle", {MARGIN, SUBTITLE_BASELINE}).with(sub) + "\n";
  // Each level a group of its own: its panel, its links and stubs, its rooms over them, and
  // the stubs' numbers over all of them. Nothing of a level leaves its panel.
  svg.reserve(svg.size() + 4096 + 1536 * static_cast<std::size_t>(map.placedRooms));
  for (std::size_t i = 0; i < map.panels.size(); ++i) {
    // The geometry keeps its panels in the order of map.panels, so one index serves both, and
    // panelOf below as well.
    const MapGeometry::PanelBox& p = geometry.panels()[i];
    // The lone rooms' panel is of no level: its rooms carry their own.
    svg += map.panels[i].lone
               ? std::string("<g class=\"level lone\">\n")
               : "<g class=\"level\" data-level=\"" + std::to_string(map.panels[i].level) + "\"" +
                     levelOriginHook(p.origin.x, p.origin.y) + ">\n";
    svg += SvgTag("rect")
               .attr("class", "panel")
               .attr("x", p.x)
               .attr("y", p.y)
               .attr("width", p.w)
               .attr("height", p.h)
               .attr("rx", 8)
               .selfClosing();
    svg += '\n';
    svg += svgText("panel-label", {p.x + 12, p.y + 20}).with(panelLabel(map.panels[i]));
    svg += '\n';
    // SVG paints in document order. Links and stubs go straight into svg, while boxes and numbers
    // wait here until every room of the panel has been visited; otherwise a later room's link
    // could run over an earlier room's box.
    std::string rooms, numbers;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      // Slots without a placed room are skipped, and each placed room is written once, in the one
      // panel that panelOf names.
      if (!map.layout->placed[r] || map.panelOf[r] != static_cast<int>(i)) continue;
      writeExits(svg, numbers, map, geometry, r);
      writeRoom(rooms, map, geometry, r);
    }
    svg += rooms;
    svg += numbers;
    svg += "</g>\n";
  }
  // The legend comes after the last level's group has closed, so it belongs to no level.
  legend.write(svg);
  svg += "</svg>\n";
  out << svg;
}

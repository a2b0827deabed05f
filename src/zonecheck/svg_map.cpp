// The zone map in SVG.
#include "zonecheck/svg_map.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "zone/directions.h"
#include "zone/room_table.h"
#include "zone/zone_format.h"
#include "zonecheck/display_text.h"
#include "zonecheck/map_hooks.h"
#include "zonecheck/map_label.h"

namespace {

// Sizes in pixels. A cell is a room's box and the gaps its links run through; its shape
// matches the one the layout packs parts for.
constexpr int BOX_W = 150, BOX_H = 56;
constexpr int GAP_X = 46, GAP_Y = 40;
constexpr int PITCH_X = BOX_W + GAP_X, PITCH_Y = BOX_H + GAP_Y;
static_assert(PITCH_X / PITCH_Y == CELL_WIDTH_PER_HEIGHT, "cells keep the layout's shape");
constexpr int PANEL_PAD = 30, PANEL_LABEL = 22, PANEL_GAP = 24, PANEL_MIN_W = 160;
constexpr int MARGIN = 20, HEADER = 62, LEGEND_ROW = 30, LEGEND_SAMPLE = 38, LEGEND_GAP = 28;
constexpr int LEGEND_SIZE = 11;
constexpr int STUB = 20;              // a broken exit's stub
constexpr int NUM_CHAR_W = 7;         // a character of a stub's number: bold DejaVu Sans, the
                                      // widest font the style names, is 0.7 of its size
constexpr int EDGE_PAD = 4;           // the least room between a stub's number and the edge
constexpr int DESCRIPTION_LINES = 3;  // shown on hover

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

// Escapes text that is already valid UTF-8 for XML, dropping U+FFFE and U+FFFF, which XML
// does not allow.
std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\xEF' && i + 2 < text.size() && text[i + 1] == '\xBF' &&
        (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
      i += 2;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "outside 0 to 199": the rooms the table has no slot for.
const std::string OUTSIDE_TABLE = "outside 0 to " + std::to_string(MAX_ROOMS - 1);
// "line 1000": the last line the emulator reads.
const std::string LAST_LINE_READ = "line " + std::to_string(MAX_ZONE_LINES);

// A zone text for a tooltip or a box: no more than a few lines' worth of it, cut with an
// ellipsis, however long it is in the file.
std::string shortText(std::string_view bytes, int width = 2400) {
  constexpr std::size_t ENOUGH = 4096;  // bytes; far more than `width` shows
  return cutToFit(displayText(bytes.substr(0, ENOUGH)), width, 12);
}

struct Point {
  int x, y;
};

// The screen direction of a grid direction: y grows downwards on the screen.
Point screenStep(const DirectionInfo& d) {
  if (d.dlevel != 0) return {0, -d.dlevel};
  return {d.dx, -d.dy};
}

class SvgWriter {
 public:
  SvgWriter(std::ostream& out, const ZoneCheck& check, const GridLayout& layout)
      : out_(out), check_(check), layout_(layout) {}

  void write(const std::string& title) {
    arrangePanels();
    makeRoomForNumbers();
    width_ = std::max({width_, textWidth(shortText(title), 20) + 2 * MARGIN,
                       textWidth(subtitle(), 12) + 2 * MARGIN});
    const std::vector<int> items = legendItems();
    const std::vector<Point> spots = legendSpots(items, top_ + panelsHeight_ + MARGIN);
    const int legendRows =
        spots.empty() ? 0 : (spots.back().y - (top_ + panelsHeight_ + MARGIN)) / LEGEND_ROW + 1;
    const int height = top_ + panelsHeight_ + MARGIN + legendRows * LEGEND_ROW + MARGIN;
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width_ << "\" height=\""
         << height << "\" viewBox=\"0 0 " << width_ << " " << height << "\">\n"
         << "<title>" << xmlText(title) << "</title>\n"
         << "<style>" << STYLE << "</style>\n"
         << "<defs>\n"
         << "<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" "
            "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
            "fill=\"#5b4a32\"/></marker>\n"
         << "<marker id=\"odd-arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
            "markerWidth=\"6\" markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
            "fill=\"#e66101\"/></marker>\n"
         << "</defs>\n"
         << "<rect width=\"" << width_ << "\" height=\"" << height << "\" fill=\"#ffffff\"/>\n"
         << "<text class=\"title\" x=\"" << MARGIN << "\" y=\"32\">" << xmlText(title)
         << "</text>\n"
         << "<text class=\"subtitle\" x=\"" << MARGIN << "\" y=\"50\">" << subtitle()
         << "</text>\n";
    for (const Panel& panel : panels_) writePanel(panel);
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (layout_.placed[r]) writeLinks(r);
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (layout_.placed[r]) writeCurves(r);
    for (int32_t r = 0; r < MAX_ROOMS; ++r)
      if (layout_.placed[r]) writeRoom(r);
    out_ << numbers_;
    writeLegend(items, spots);
    out_ << "</svg>\n";
  }

 private:
  struct Panel {
    int level;
    // The panel's column of each x and row of each y that holds a room of its level. Runs of
    // empty columns and rows shrink to one, which keeps every straight link straight.
    std::map<int, int> column, row;
    int x = 0, y = 0, w = 0, h = 0;  // where it is drawn
  };

  // One panel per level with rooms, lowest first, in rows that keep the picture's shape.
  void arrangePanels() {
    std::map<int, Panel> byLevel;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout_.placed[r]) continue;
      const GridCell& c = layout_.cell[r];
      Panel& p = byLevel[c.level];
      p.level = c.level;
      p.column[c.x] = 0;
      p.row[c.y] = 0;
    }
    int widest = 0, total = 0;
    for (auto& [level, p] : byLevel) {
      const int columns = squeezeSpots(p.column, false), rows = squeezeSpots(p.row, true);
      p.w = std::max(PANEL_MIN_W, columns * PITCH_X - GAP_X + 2 * PANEL_PAD);
      p.h = rows * PITCH_Y - GAP_Y + 2 * PANEL_PAD + PANEL_LABEL;
      widest = std::max(widest, p.w);
      total += p.w + PANEL_GAP;
      panels_.push_back(p);
    }
    // Rows of panels: of the row widths tried, the one that leaves the least room empty, in a
    // picture between twice as high as wide and three times as wide as high; failing that, the
    // one nearest those proportions.
    double bestScore = 0;
    bool bestFits = false;
    std::vector<Panel> best = panels_;
    int bestWidth = 0, bestHeight = 0;
    constexpr int TRIES = 40;
    for (int k = 0; k <= TRIES; ++k) {
      const int limit = widest + (std::max(total, widest) - widest) * k / TRIES;
      std::vector<Panel> placed = panels_;
      int x = 0, y = 0, rowHeight = 0, width = 0;
      for (Panel& p : placed) {
        if (x > 0 && x + p.w > limit) {
          y += rowHeight + PANEL_GAP;
          x = 0;
          rowHeight = 0;
        }
        p.x = MARGIN + x;
        p.y = HEADER + y;
        x += p.w + PANEL_GAP;
        width = std::max(width, x - PANEL_GAP);
        rowHeight = std::max(rowHeight, p.h);
      }
      const int height = y + rowHeight;
      const double shape = (width + 1.0) / (height + HEADER + LEGEND_ROW + 1.0);
      const bool fits = shape >= 0.5 && shape <= 3.0;
      const double score = fits ? static_cast<double>(width) * height : std::abs(std::log(shape));
      if (k == 0 || (fits && !bestFits) || (fits == bestFits && score < bestScore - 1e-9)) {
        bestScore = score;
        bestFits = fits;
        best = placed;
        bestWidth = width;
        bestHeight = height;
      }
    }
    panels_ = best;
    top_ = HEADER;
    panelsHeight_ = bestHeight;
    width_ = std::max(bestWidth, 400) + 2 * MARGIN;
    for (std::size_t i = 0; i < panels_.size(); ++i) panelOf_[panels_[i].level] = i;
  }

  const Panel& panelOf(int32_t room) const {
    return panels_[panelOf_.at(layout_.cell[room].level)];
  }

  // The top left corner of a room's box.
  Point boxOf(int32_t room) const {
    const Panel& p = panelOf(room);
    const GridCell& c = layout_.cell[room];
    return {p.x + PANEL_PAD + p.column.at(c.x) * PITCH_X,
            p.y + PANEL_LABEL + PANEL_PAD + p.row.at(c.y) * PITCH_Y};
  }

  // Where a link in direction `d` leaves the room's box: the middle of that side; up and down
  // leave from their marks.
  Point sideOf(int32_t room, const DirectionInfo& d) const {
    const Point b = boxOf(room);
    if (d.dlevel > 0) return {b.x + BOX_W - 9, b.y};
    if (d.dlevel < 0) return {b.x + BOX_W - 9, b.y + BOX_H};
    return {b.x + BOX_W / 2 + d.dx * BOX_W / 2, b.y + BOX_H / 2 - d.dy * BOX_H / 2};
  }

  std::string subtitle() const {
    int placed = 0;
    for (const bool p : layout_.placed) placed += p;
    std::string text = std::to_string(placed) + (placed == 1 ? " room" : " rooms");
    const std::size_t levels = panels_.size();
    if (levels > 1) text += " on " + std::to_string(levels) + " levels";
    const std::size_t odd = layout_.contradictions.size();
    if (odd > 0)
      text += ", " + std::to_string(odd) + (odd == 1 ? " exit" : " exits") + " out of line";
    if (placed == 0) return "No line defines a room.";
    return text + ". Point at a room for its description and exits.";
  }

  std::string levelLabel(int level) const {
    std::string label = "Level " + std::to_string(level);
    if (level > 0) label += " (up)";
    if (level < 0) label += " (down)";
    return label;
  }

  void writePanel(const Panel& p) {
    out_ << "<rect class=\"panel\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\"" << p.w
         << "\" height=\"" << p.h << "\" rx=\"8\"/>\n"
         << "<text class=\"panel-label\" x=\"" << p.x + 12 << "\" y=\"" << p.y + 20 << "\">"
         << levelLabel(p.level) << "</text>\n";
  }

  // The room's own exits as straight links and broken stubs; a two-way pair is drawn by the
  // room whose exit points east, north or up.
  void writeLinks(int32_t r) {
    const Room& room = rooms[r];
    for (const DirectionInfo& d : DIRECTIONS) {
      const int32_t target = room.*d.exit;
      if (target == NO_EXIT) continue;
      if (isStub(r, d)) {
        writeStub(r, d, target);
        continue;
      }
      const int di = static_cast<int>(d.direction);
      if (!layout_.straight[r][di] || isVertical(d)) continue;
      const DirectionInfo& back = oppositeOf(d);
      const bool twoWay = rooms[target].*back.exit == r &&
                          layout_.straight[target][static_cast<int>(back.direction)];
      if (twoWay && d.dx + d.dy < 0) continue;
      const Point from = sideOf(r, d), to = sideOf(target, back);
      out_ << "<g><title>" << linkTitle(r, d, target, twoWay) << "</title>"
           << "<line class=\"link\" x1=\"" << from.x << "\" y1=\"" << from.y << "\" x2=\"" << to.x
           << "\" y2=\"" << to.y << "\"" << (twoWay ? "" : " marker-end=\"url(#arrow)\"") << "/>";
      if (room.*d.doorExists || (twoWay && rooms[target].*back.doorExists)) {
        const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
        const Point across{d.dy != 0 ? 7 : 0, d.dx != 0 ? 7 : 0};
        out_ << "<line class=\"door\" x1=\"" << mid.x - across.x << "\" y1=\"" << mid.y - across.y
             << "\" x2=\"" << mid.x + across.x << "\" y2=\"" << mid.y + across.y << "\"/>";
      }
      out_ << "</g>\n";
    }
  }

  // Whether an exit to `target` is broken: it leads to no room the map places.
  bool isBroken(int32_t target) const { return !isValidRoom(target) || !layout_.placed[target]; }

  // Whether an exit is drawn as a stub: it is broken, or a fold cut its link.
  bool isStub(int32_t r, const DirectionInfo& d) const {
    const int32_t target = rooms[r].*d.exit;
    return target != NO_EXIT &&
           (isBroken(target) || layout_.continued[r][static_cast<int>(d.direction)]);
  }

  struct Stub {
    bool broken;
    Point from, end;
    Point label;  // where its number stands; where it ends, for a west stub
  };

  // A north, east, south or west stub. A broken stub stands off the middle of the side, where a
  // straight link to the room would arrive with its arrowhead: north and east stubs towards the
  // top left, south and west ones towards the bottom right, so that two stubs facing each other
  // across a gap keep apart. The number of an east or west one stands on its side away from the
  // middle. A cut link's stub stands where the link was.
  Stub stubOf(int32_t r, const DirectionInfo& d) const {
    const int32_t target = rooms[r].*d.exit;
    const bool broken = isBroken(target);
    const Point b = boxOf(r);
    const Point from = !broken    ? sideOf(r, d)
                       : d.dx > 0 ? Point{b.x + BOX_W, b.y + 14}
                       : d.dx < 0 ? Point{b.x, b.y + BOX_H - 14}
                       : d.dy > 0 ? Point{b.x + 34, b.y}
                                  : Point{b.x + BOX_W - 34, b.y + BOX_H};
    const Point step = screenStep(d);
    const int length = d.dx != 0 ? STUB : STUB - 4;
    const Point end{from.x + step.x * length, from.y + step.y * length};
    const int besideY = !broken ? from.y + 15 : d.dx > 0 ? from.y - 6 : from.y + 12;
    const Point label = d.dx != 0 ? Point{from.x + 3 * d.dx, besideY}
                                  : Point{from.x + 7, d.dy > 0 ? end.y + 4 : end.y + 2};
    return {broken, from, end, label};
  }

  // Widens the picture on the side where a long stub number would reach past the edge. (Up and
  // down numbers stand inside their room's box.)
  void makeRoomForNumbers() {
    int left = 0, right = 0;  // how far numbers reach past the edges
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout_.placed[r]) continue;
      for (const DirectionInfo& d : DIRECTIONS) {
        if (isVertical(d) || !isStub(r, d)) continue;
        const Point label = stubOf(r, d).label;
        const int width = NUM_CHAR_W * static_cast<int>(std::to_string(rooms[r].*d.exit).size());
        const int start = d.dx < 0 ? label.x - width : label.x;
        left = std::max(left, EDGE_PAD - start);
        right = std::max(right, start + width + EDGE_PAD - width_);
      }
    }
    for (Panel& p : panels_) p.x += left;
    width_ += left + right;
  }

  // A broken exit, or one that a fold cut: a stub that names the room it leads to.
  void writeStub(int32_t r, const DirectionInfo& d, int32_t target) {
    const bool broken = isBroken(target);
    const std::string title =
        "<title>" + xmlText(std::string(d.exitKey)) + " of room " + std::to_string(r) +
        " leads to room " + std::to_string(target) +
        (!broken               ? std::string(": the map goes on there")
         : isValidRoom(target) ? std::string(", which no line defines: ") + FREE_ROOM_NAME
                               : ", " + OUTSIDE_TABLE) +
        "</title>";
    out_ << "<g>" << title;
    if (isVertical(d)) {
      // Up and down show as red marks on the room instead.
      out_ << "</g>\n";
      return;
    }
    const Stub s = stubOf(r, d);
    if (broken) {
      out_ << "<line class=\"broken\" x1=\"" << s.from.x << "\" y1=\"" << s.from.y << "\" x2=\""
           << s.end.x << "\" y2=\"" << s.end.y << "\"/>"
           << "<path class=\"broken\" d=\"M" << s.end.x - 4 << "," << s.end.y - 4
           << " l8,8 m0,-8 l-8,8\"/>";
    } else {
      out_ << "<line class=\"link\" x1=\"" << s.from.x << "\" y1=\"" << s.from.y << "\" x2=\""
           << s.end.x << "\" y2=\"" << s.end.y << "\" marker-end=\"url(#arrow)\"/>";
    }
    const std::string number =
        std::string("<text class=\"") + (broken ? "broken-num" : "continued-num") + "\" x=\"" +
        std::to_string(s.label.x) + "\" y=\"" + std::to_string(s.label.y) + "\"" +
        (d.dx < 0 ? " text-anchor=\"end\"" : "") + ">" + std::to_string(target) + "</text>";
    if (broken) {
      // Drawn after the rooms, with a halo, so that no link, mark or box hides it.
      out_ << "</g>\n";
      numbers_ += "<g>" + title + number + "</g>\n";
    } else {
      out_ << number << "</g>\n";
    }
  }

  // Exits that do not stand straight: a dashed curve from the side the exit leaves by to the
  // side it would enter by. A pair that is two-way is one curve.
  void writeCurves(int32_t r) {
    for (const MapContradiction& c : layout_.contradictions) {
      if (c.room != r) continue;
      const DirectionInfo& d = directionInfo(c.direction);
      const bool twoWay = rooms[c.target].*oppositeOf(d).exit == r && c.target != r;
      if (twoWay && (c.target < r || (c.target == r && d.dx + d.dy + d.dlevel < 0))) continue;
      const Point step = screenStep(d);
      const Point from = sideOf(r, d);
      out_ << "<g><title>" << linkTitle(r, d, c.target, twoWay) << ": not in line on the map"
           << "</title><path class=\"odd\" d=\"";
      if (c.target == r) {
        const Point across{step.y != 0 ? 9 : 0, step.x != 0 ? 9 : 0};
        out_ << "M" << from.x - across.x << "," << from.y - across.y << " C"
             << from.x - across.x * 2 + step.x * 34 << "," << from.y - across.y * 2 + step.y * 34
             << " " << from.x + across.x * 2 + step.x * 34 << ","
             << from.y + across.y * 2 + step.y * 34 << " " << from.x + across.x << ","
             << from.y + across.y;
      } else {
        // It enters the target by the side nearest to where it leaves, of those that no exit
        // of the target's own leaves by.
        const Point box = boxOf(c.target);
        const Point sides[] = {{box.x + BOX_W / 2, box.y},
                               {box.x + BOX_W / 2, box.y + BOX_H},
                               {box.x, box.y + BOX_H / 2},
                               {box.x + BOX_W, box.y + BOX_H / 2}};
        const Point outward[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        const Direction sideDirection[] = {Direction::North, Direction::South, Direction::West,
                                           Direction::East};
        const auto distance = [&](const Point& p) {
          return std::abs(p.x - from.x) + std::abs(p.y - from.y);
        };
        const auto cost = [&](std::size_t i) {
          const bool busy = rooms[c.target].*directionInfo(sideDirection[i]).exit != NO_EXIT;
          return distance(sides[i]) + (busy ? 10000 : 0);
        };
        std::size_t side = 0;
        for (std::size_t i = 1; i < 4; ++i)
          if (cost(i) < cost(side)) side = i;
        const Point to = sides[side];
        const int reach = 30 + std::min(90, distance(to) / 5);
        out_ << "M" << from.x << "," << from.y << " C" << from.x + step.x * reach << ","
             << from.y + step.y * reach << " " << to.x + outward[side].x * reach << ","
             << to.y + outward[side].y * reach << " " << to.x << "," << to.y;
      }
      out_ << "\"" << (twoWay ? "" : " marker-end=\"url(#odd-arrow)\"") << "/></g>\n";
    }
  }

  std::string roomLabel(int32_t room) const {
    return std::to_string(room) + " " + shortText(rooms[room].name);
  }

  std::string linkTitle(int32_t r, const DirectionInfo& d, int32_t target, bool twoWay) const {
    std::string text = std::string(d.word);
    if (twoWay) text += " / " + std::string(oppositeOf(d).word);
    text +=
        ": " + roomLabel(r) + (twoWay ? " \xE2\x80\x94 " : " \xE2\x86\x92 ") + roomLabel(target);
    const std::string door = doorText(rooms[r], d);
    if (!door.empty()) text += " (" + door + ")";
    return escapeXml(text);
  }

  static std::string doorText(const Room& room, const DirectionInfo& d) {
    if (!(room.*d.doorExists)) return "";
    const std::string name = shortText(room.*d.doorName);
    return name.empty() ? "door" : "door: " + name;
  }

  std::string roomTitle(int32_t r) const {
    const Room& room = rooms[r];
    std::string text = "Room " + roomLabel(r);
    std::size_t start = 0;
    int shown = 0;
    while (start < room.description.size()) {
      std::size_t end = room.description.find('\n', start);
      if (end == std::string::npos) end = room.description.size();
      if (shown == DESCRIPTION_LINES) {
        text += "\n" + ELLIPSIS;
        break;
      }
      text += "\n" + shortText(std::string_view(room.description).substr(start, end - start));
      ++shown;
      start = end + 1;
    }
    for (const DirectionInfo& d : DIRECTIONS) {
      const int32_t target = room.*d.exit;
      if (target == NO_EXIT) continue;
      text += "\n" + std::string(d.word) + " \xE2\x86\x92 ";
      if (!isValidRoom(target)) {
        text += std::to_string(target) + " (" + OUTSIDE_TABLE + ")";
      } else if (!layout_.placed[target]) {
        text += std::to_string(target) + " (no line defines it: " + FREE_ROOM_NAME + ")";
      } else {
        text += roomLabel(target);
        if (rooms[target].*oppositeOf(d).exit != r) text += " (one way)";
        if (layout_.continued[r][static_cast<int>(d.direction)]) {
          text += " (the map goes on there)";
        } else if (!layout_.straight[r][static_cast<int>(d.direction)]) {
          text += " (not in line)";
        }
      }
      const std::string door = doorText(room, d);
      if (!door.empty()) text += " (" + door + ")";
    }
    if (!check_.reached[r]) text += "\nNo chain of exits leads here from room 0.";
    if (check_.cutAtLineLimit[r])
      text += "\nPartly loaded: lines past " + LAST_LINE_READ +
              " set more of this room, and are never read.";
    return escapeXml(text);
  }

  void writeRoom(int32_t r) {
    const Room& room = rooms[r];
    const Point b = boxOf(r);
    out_ << "<g class=\"room" << (check_.reached[r] ? "" : " apart") << "\""
         << roomHooks(r, layout_.cell[r].level) << "><title>" << roomTitle(r)
         << "</title><rect x=\"" << b.x << "\" y=\"" << b.y << "\" width=\"" << BOX_W
         << "\" height=\"" << BOX_H << "\" rx=\"6\"/>";
    const std::vector<std::string> lines = nameLines(shortText(room.name), BOX_W - 16, 12);
    const int firstBaseline = lines.size() == 1 ? 31 : 25;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out_ << "<text class=\"name\" x=\"" << b.x + BOX_W / 2 << "\" y=\""
           << b.y + firstBaseline + 14 * static_cast<int>(i) << "\">" << escapeXml(lines[i])
           << "</text>";
    }
    out_ << "<text class=\"num\" x=\"" << b.x + 6 << "\" y=\"" << b.y + BOX_H - 6 << "\">" << r
         << "</text>";
    for (const DirectionInfo& d : DIRECTIONS) {
      if (!isVertical(d) || room.*d.exit == NO_EXIT) continue;
      const int32_t target = room.*d.exit;
      const bool broken = isBroken(target);
      const bool odd = !broken && !layout_.straight[r][static_cast<int>(d.direction)];
      const bool oneWay = !broken && rooms[target].*oppositeOf(d).exit != r;
      const int tipY = d.dlevel > 0 ? b.y + 4 : b.y + BOX_H - 4;
      const int baseY = d.dlevel > 0 ? b.y + 13 : b.y + BOX_H - 13;
      const int right = b.x + BOX_W - 4;
      // A one-way exit is a hollow triangle; a door is a bar along its base.
      out_ << "<path class=\""
           << (broken ? "broken-mark"
               : odd  ? "odd-mark"
                      : "vertical")
           << "\" d=\"M" << right - 10 << "," << baseY << " L" << right << "," << baseY << " L"
           << right - 5 << "," << tipY << " z\"" << (oneWay ? " style=\"fill:#fff;stroke:" : "")
           << (oneWay ? (odd ? "#e66101" : "#6a3d9a") : "") << (oneWay ? "\"" : "") << "/>";
      if (room.*d.doorExists) {
        out_ << "<line class=\"door\" x1=\"" << right - 12 << "\" y1=\"" << baseY << "\" x2=\""
             << right + 2 << "\" y2=\"" << baseY << "\" style=\"stroke-width:3\"/>";
      }
      out_ << "<text class=\"vertical-num\" x=\"" << right - 13 << "\" y=\""
           << (d.dlevel > 0 ? b.y + 13 : b.y + BOX_H - 5) << "\""
           << (broken ? " style=\"fill:#d7191c\""
               : odd  ? " style=\"fill:#e66101\""
                      : "")
           << ">" << target << "</text>";
    }
    if (check_.cutAtLineLimit[r]) {
      out_ << "<path class=\"cut\" d=\"M" << b.x << "," << b.y + 14 << " L" << b.x << "," << b.y + 6
           << " Q" << b.x << "," << b.y << " " << b.x + 6 << "," << b.y << " L" << b.x + 14 << ","
           << b.y << " z\"/>";
    }
    out_ << "</g>\n";
  }

  enum LegendItem {
    TwoWay,
    OneWay,
    Door,
    UpDown,
    OutOfLine,
    Continued,
    Broken,
    BrokenUpDown,
    Apart,
    Cut,
    ITEMS
  };

  std::vector<int> legendItems() const {
    bool present[ITEMS] = {};
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (!layout_.placed[r]) continue;
      if (!check_.reached[r]) present[Apart] = true;
      if (check_.cutAtLineLimit[r]) present[Cut] = true;
      for (const DirectionInfo& d : DIRECTIONS) {
        const int32_t target = rooms[r].*d.exit;
        if (target == NO_EXIT) continue;
        if (isBroken(target)) {
          present[isVertical(d) ? BrokenUpDown : Broken] = true;
        } else if (layout_.continued[r][static_cast<int>(d.direction)]) {
          present[Continued] = true;
        } else if (!layout_.straight[r][static_cast<int>(d.direction)]) {
          present[OutOfLine] = true;
        } else if (isVertical(d)) {
          present[UpDown] = true;
          if (rooms[target].*oppositeOf(d).exit != r) present[OneWay] = true;
        } else {
          present[rooms[target].*oppositeOf(d).exit == r ? TwoWay : OneWay] = true;
        }
        if (rooms[r].*d.doorExists) present[Door] = true;
      }
    }
    std::vector<int> items;
    for (int i = 0; i < ITEMS; ++i)
      if (present[i]) items.push_back(i);
    return items;
  }

  static std::string legendText(int item) {
    static constexpr const char* TEXT[ITEMS] = {"two-way exit",
                                                "one-way exit (arrow, hollow triangle)",
                                                "door",
                                                "up / down, with the room's number",
                                                "exit out of line on the grid",
                                                "exit continued at the room numbered",
                                                "broken exit, with its number",
                                                "broken up / down, with its number",
                                                "not reachable from room 0",
                                                "partly loaded (cut at "};
    return TEXT[item] + std::string(item == Cut ? LAST_LINE_READ + ")" : "");
  }

  // Where each legend item goes: in rows as wide as the picture.
  std::vector<Point> legendSpots(const std::vector<int>& items, int top) const {
    std::vector<Point> spots;
    int x = MARGIN, y = top + 12;
    for (const int item : items) {
      const int width = LEGEND_SAMPLE + textWidth(legendText(item), LEGEND_SIZE) + LEGEND_GAP;
      if (x > MARGIN && x + width > width_ - MARGIN) {
        x = MARGIN;
        y += LEGEND_ROW;
      }
      spots.push_back({x, y});
      x += width;
    }
    return spots;
  }

  void writeLegend(const std::vector<int>& items, const std::vector<Point>& spots) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int x = spots[i].x, y = spots[i].y;
      out_ << "<g>";
      switch (items[i]) {
        case TwoWay:
          out_ << "<line class=\"link\" x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 30
               << "\" y2=\"" << y << "\"/>";
          break;
        case OneWay:
          out_ << "<line class=\"link\" x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 20
               << "\" y2=\"" << y << "\" marker-end=\"url(#arrow)\"/><path class=\"vertical\" d=\"M"
               << x + 24 << "," << y + 4 << " L" << x + 34 << "," << y + 4 << " L" << x + 29 << ","
               << y - 5 << " z\" style=\"fill:#fff;stroke:#6a3d9a\"/>";
          break;
        case Door:
          out_ << "<line class=\"link\" x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 30
               << "\" y2=\"" << y << "\"/><line class=\"door\" x1=\"" << x + 15 << "\" y1=\""
               << y - 7 << "\" x2=\"" << x + 15 << "\" y2=\"" << y + 7 << "\"/>";
          break;
        case UpDown:
          out_ << "<path class=\"vertical\" d=\"M" << x + 4 << "," << y - 2 << " L" << x + 14 << ","
               << y - 2 << " L" << x + 9 << "," << y - 11 << " z\"/><path "
               << "class=\"vertical\" d=\"M" << x + 18 << "," << y + 1 << " L" << x + 28 << ","
               << y + 1 << " L" << x + 23 << "," << y + 10 << " z\"/>";
          break;
        case OutOfLine:
          out_ << "<path class=\"odd\" d=\"M" << x << "," << y + 4 << " C" << x + 10 << ","
               << y - 12 << " " << x + 20 << "," << y + 12 << " " << x + 30 << "," << y - 4
               << "\"/>";
          break;
        case Continued:
          out_ << "<line class=\"link\" x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 20
               << "\" y2=\"" << y << "\" marker-end=\"url(#arrow)\"/><text "
               << "class=\"continued-num\" x=\"" << x + 22 << "\" y=\"" << y + 4 << "\">7</text>";
          break;
        case Broken:
          out_ << "<line class=\"broken\" x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 22
               << "\" y2=\"" << y << "\"/><path class=\"broken\" d=\"M" << x + 18 << "," << y - 4
               << " l8,8 m0,-8 l-8,8\"/>";
          break;
        case BrokenUpDown:
          out_ << "<path class=\"broken-mark\" d=\"M" << x + 4 << "," << y - 2 << " L" << x + 14
               << "," << y - 2 << " L" << x + 9 << "," << y - 11 << " z\"/><path "
               << "class=\"broken-mark\" d=\"M" << x + 18 << "," << y + 1 << " L" << x + 28 << ","
               << y + 1 << " L" << x + 23 << "," << y + 10 << " z\"/>";
          break;
        case Apart:
          out_ << "<rect x=\"" << x << "\" y=\"" << y - 8 << "\" width=\"30\" height=\"16\" "
               << "rx=\"3\" style=\"fill:#ebebeb;stroke:#9a9a9a;stroke-dasharray:4 3\"/>";
          break;
        case Cut:
          out_ << "<rect x=\"" << x << "\" y=\"" << y - 8 << "\" width=\"30\" height=\"16\" "
               << "rx=\"3\" style=\"fill:#fdf6e3;stroke:#5b4a32\"/><path class=\"cut\" d=\"M" << x
               << "," << y + 2 << " L" << x << "," << y - 8 << " L" << x + 10 << "," << y - 8
               << " z\"/>";
          break;
      }
      out_ << "<text class=\"legend\" x=\"" << x + LEGEND_SAMPLE << "\" y=\"" << y + 4 << "\">"
           << legendText(items[i]) << "</text></g>\n";
    }
  }

  std::ostream& out_;
  const ZoneCheck& check_;
  const GridLayout& layout_;
  std::vector<Panel> panels_;
  std::map<int, std::size_t> panelOf_;
  int top_ = 0, panelsHeight_ = 0, width_ = 0;
  std::string numbers_;  // broken exits' numbers, drawn over everything else
};

}  // namespace

std::string xmlText(std::string_view bytes) { return escapeXml(displayText(bytes)); }

void writeSvgMap(std::ostream& out, const ZoneCheck& check, const GridLayout& layout,
                 const std::string& title) {
  SvgWriter(out, check, layout).write(title);
}

// SVG markup: zone text made fit for XML, and the elements the map is drawn with.
#pragma once

#include <string>
#include <string_view>

// A point of the picture in pixels, y growing downwards.
struct Point {
  int x, y;
};

// Text that is already valid UTF-8 made fit for XML: & < > " ' escaped, and U+FFFE and U+FFFF,
// which XML does not allow, dropped.
std::string escapeXml(std::string_view text);

// Text from the zone file made fit for XML: valid UTF-8 kept, other bytes read as Latin-1,
// control bytes and the characters XML forbids dropped, and & < > " ' escaped.
std::string xmlText(std::string_view bytes);

// One element, its attributes in the order they are given:
// SvgTag("line").attr("class", "link").attr("x1", 3).selfClosing() is <line class="link" x1="3"/>.
class SvgTag {
 public:
  explicit SvgTag(std::string_view name);
  SvgTag& attr(std::string_view name, std::string_view value);
  SvgTag& attr(std::string_view name, int value);
  // The element without content, and with `content` (markup already).
  std::string selfClosing() const;
  std::string with(std::string_view content) const;

 private:
  std::string name_, text_;
};

// <line class="..." x1 y1 x2 y2>, to which more attributes may be added.
SvgTag svgLine(std::string_view cls, Point from, Point to);
// <text class="..." x y>.
SvgTag svgText(std::string_view cls, Point at);

// The d attribute of a path: path.move(a).line(b).line(c).close() is "M1,2 L3,4 L5,6 z".
class PathData {
 public:
  PathData& move(Point p) { return command("M", {p}); }
  PathData& line(Point p) { return command("L", {p}); }
  PathData& quadratic(Point control, Point to) { return command("Q", {control, to}); }
  PathData& cubic(Point control1, Point control2, Point to) {
    return command("C", {control1, control2, to});
  }
  // A half circle of `radius` to `to`, over the line when `sweep` runs clockwise.
  PathData& arc(int radius, bool sweep, Point to);
  PathData& close() { return raw("z"); }
  // Commands written as they stand: "l8,8 m0,-8 l-8,8".
  PathData& raw(std::string_view commands);
  const std::string& text() const { return text_; }

 private:
  PathData& command(std::string_view letter, std::initializer_list<Point> points);
  std::string text_;
};

// <path class="..." d="...">, to which more attributes may be added.
SvgTag svgPath(std::string_view cls, const PathData& d);

// Reading an SVG map back in the tests: its elements with the groups around them, the points
// that its lines and paths pass through, its style sheet's fills, and colour contrast.
#pragma once

#include <map>
#include <string>
#include <vector>

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  // The attributes of the <g> and <a> elements around it, the outermost first.
  std::vector<std::map<std::string, std::string>> groups;
  std::string content;  // of a <text>, <title> or <style>, its entities written out

  std::string attribute(const std::string& key) const;
  double number(const std::string& key) const;
  // Whether its class attribute holds `cls` among its words.
  bool hasClass(const std::string& cls) const;
  // The innermost group around it whose class holds `cls`, or nullptr.
  const std::map<std::string, std::string>* group(const std::string& cls) const;
  // The href of the innermost <a> around it, or "".
  std::string link() const;
};

// The elements of `svg` in document order. Tags only: no comments, CDATA or DTD.
std::vector<SvgElement> readSvg(const std::string& svg);

struct SvgPoint {
  double x, y;
};

// The points a <line> or <path> passes through, in order; a path's curves and arcs are
// followed closely enough for boxes to be tested against. Paths of M, L, C, Q, A, l, m and z.
std::vector<SvgPoint> pointsOf(const SvgElement& element);
// Whether the path holds an arc (a bridge's hop) that starts left of `x` and ends right of it.
bool hasArcOver(const SvgElement& element, double x);

// The fill of each class selector in the style sheet of `svg`, the last rule winning: ".num"
// in "text{...}.num{fill:#5e5240}" is "#5e5240". A compound selector's fill is kept under the
// selector as written: ".room rect".
std::map<std::string, std::string> classFills(const std::string& svg);

// The WCAG contrast ratio of two colours #rrggbb.
double contrast(const std::string& a, const std::string& b);

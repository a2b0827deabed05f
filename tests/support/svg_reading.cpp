// Reading an SVG map back in the tests.
#include "svg_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

// Turns SVG text into a flat list of elements and answers questions about them for the tests.
// readSvg scans the tags once and gives each element a copy of the attributes of the groups open
// around it, which the group and link lookups then search from the innermost outwards. pointsOf
// and hasArcOver both walk a path's d through PathReader, the first collecting points and the
// second following only x. classFills and contrast work apart from the elements, on the style
// sheet's text and on colour strings. Missing attributes read as empty strings.
std::string SvgElement::attribute(const std::string& key) const {
  const auto found = attributes.find(key);
  return found == attributes.end() ? "" : found->second;
}

// A missing attribute counts as 0, and a unit after the number is ignored: "12px" gives 12.
double SvgElement::number(const std::string& key) const {
  return std::atof(attribute(key).c_str());
}

namespace {

// Compares whole words, so "room" is not found in "rooms dark".
bool classHolds(const std::string& classes, const std::string& cls) {
  std::istringstream words(classes);
  std::string word;
  while (words >> word)
    if (word == cls) return true;
  return false;
}

// XML's five entities written out.
std::string unescaped(const std::string& text) {
  static const std::pair<const char*, const char*> ENTITIES[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string out;
  // What has been written is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : ENTITIES) {
      if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
        out += character;
        i += std::char_traits<char>::length(entity);
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

bool SvgElement::hasClass(const std::string& cls) const {
  return classHolds(attribute("class"), cls);
}

const std::map<std::string, std::string>* SvgElement::group(const std::string& cls) const {
  // The outermost group is first in the vector, so walking it backwards meets the innermost one
  // first.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    const auto found = it->find("class");
    if (found != it->end() && classHolds(found->second, cls)) return &*it;
  }
  return nullptr;
}

std::string SvgElement::link() const {
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    const auto found = it->find("href");
    if (found != it->end()) return found->second;
  }
  return "";
}

std::vector<SvgElement> readSvg(const std::string& svg) {
  std::vector<SvgElement> elements;
  // A stack of the open <g> and <a> elements: pushed at their start tags, popped at their end
  // tags.
  std::vector<std::map<std::string, std::string>> groups;
  std::size_t at = 0;
  while ((at = svg.find('<', at)) != std::string::npos) {
    if (svg.compare(at, 2, "<?") == 0 || svg.compare(at, 2, "<!") == 0) {
      // When no '>' follows, `at` becomes npos, the next find fails too, and the loop ends.
      at = svg.find('>', at);
      continue;
    }
    if (svg.compare(at, 2, "</") == 0) {
      // Pops for the same two names that are pushed below; other end tags leave the stack alone.
      if ((svg.compare(at, 4, "</g>") == 0 || svg.compare(at, 4, "</a>") == 0) && !groups.empty())
        groups.pop_back();
      at += 2;
      continue;
    }
    // The tag ends at the first '>', so an attribute value has to write that character as &gt;.
    const std::size_t end = svg.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = svg.substr(at + 1, end - at - 1);
    const bool closed = !tag.empty() && tag.back() == '/';
    SvgElement element;
    std::size_t i = 0;
    while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i])) && tag[i] != '/')
      element.name += tag[i++];
    while (i < tag.size()) {
      const std::size_t equals = tag.find("=\"", i);
      if (equals == std::string::npos) break;
      // Walks back from =" to the space before the key. In `line x="1"` the equals sign is at 6
      // and the walk stops at 5, which gives the key "x".
      std::size_t keyStart = equals;
      while (keyStart > i && !std::isspace(static_cast<unsigned char>(tag[keyStart - 1])))
        --keyStart;
      const std::size_t close = tag.find('"', equals + 2);
      if (close == std::string::npos) break;
      element.attributes[tag.substr(keyStart, equals - keyStart)] =
          tag.substr(equals + 2, close - equals - 2);
      i = close + 1;
    }
    // Taken before the push below, so an element is not among its own groups.
    element.groups = groups;
    // The content runs to the next '<', so the text of a nested element is not part of it.
    if (!closed && (element.name == "text" || element.name == "title" || element.name == "style"))
      element.content = unescaped(svg.substr(end + 1, svg.find('<', end) - end - 1));
    // A self-closing group has no end tag to pop it, so it must not be pushed. The attributes are
    // copied here, before the element is moved into the list.
    if ((element.name == "g" || element.name == "a") && !closed)
      groups.push_back(element.attributes);
    elements.push_back(std::move(element));
    at = end;
  }
  return elements;
}

namespace {

// The numbers of a path's d, in order, and the command letter before each run of them.
struct PathReader {
  explicit PathReader(std::string d) : d_(std::move(d)) {}
  // Separators are skipped first, so trailing spaces do not look like more data.
  bool atEnd() {
    skip();
    return i_ >= d_.size();
  }
  bool nextIsCommand() {
    skip();
    return i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_]));
  }
  // Skips nothing itself: call it only after nextIsCommand() has said yes, which leaves i_ on the
  // letter.
  char command() { return d_[i_++]; }
  double number() {
    skip();
    char* end = nullptr;
    // strtod stops where the number does, so "10-5" is read as 10 and then -5 without a separator.
    const double value = std::strtod(d_.c_str() + i_, &end);
    i_ = static_cast<std::size_t>(end - d_.c_str());
    return value;
  }

 private:
  void skip() {
    while (i_ < d_.size() && (d_[i_] == ' ' || d_[i_] == ',')) ++i_;
  }
  std::string d_;
  std::size_t i_ = 0;
};

constexpr int STEPS = 12;  // points along a curve

}  // namespace

std::vector<SvgPoint> pointsOf(const SvgElement& element) {
  if (element.name == "line") {
    return {{element.number("x1"), element.number("y1")},
            {element.number("x2"), element.number("y2")}};
  }
  std::vector<SvgPoint> points;
  PathReader path(element.attribute("d"));
  SvgPoint at{0, 0}, start{0, 0};
  // Kept from one round to the next, because a path may leave out a repeated letter: "L10 0 10 5"
  // is two lines.
  char command = 'M';
  while (!path.atEnd()) {
    if (path.nextIsCommand()) command = path.command();
    switch (command) {
      case 'M':
      case 'L':
      case 'm':
      case 'l': {
        const double x = path.number(), y = path.number();
        const bool relative = command == 'm' || command == 'l';
        at = relative ? SvgPoint{at.x + x, at.y + y} : SvgPoint{x, y};
        if (command == 'M' || command == 'm') start = at;
        points.push_back(at);
        break;
      }
      case 'C': {
        const SvgPoint p0 = at;
        SvgPoint p[3];
        // Braces evaluate from left to right, so x is read before y; the same holds for the other
        // points built this way.
        for (SvgPoint& q : p) q = {path.number(), path.number()};
        // Starts at 1 because the curve's starting point was added by the command before it. At k
        // = STEPS, t is 1 and the point is the curve's end.
        for (int k = 1; k <= STEPS; ++k) {
          const double t = static_cast<double>(k) / STEPS, u = 1 - t;
          points.push_back({u * u * u * p0.x + 3 * u * u * t * p[0].x + 3 * u * t * t * p[1].x +
                                t * t * t * p[2].x,
                            u * u * u * p0.y + 3 * u * u * t * p[0].y + 3 * u * t * t * p[1].y +
                                t * t * t * p[2].y});
        }
        at = p[2];
        break;
      }
      case 'Q': {
        const SvgPoint p0 = at, c{path.number(), path.number()}, p2{path.number(), path.number()};
        // From (0,0) by control point (10,20) to (20,0), k = 6 gives t = 0.5 and the point
        // (10,10).
        for (int k = 1; k <= STEPS; ++k) {
          const double t = static_cast<double>(k) / STEPS, u = 1 - t;
          points.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * p2.x,
                            u * u * p0.y + 2 * u * t * c.y + t * t * p2.y});
        }
        at = p2;
        break;
      }
      case 'A': {
        const double radius = path.number();
        path.number();  // the other radius
        path.number();  // rotation
        path.number();  // large arc
        const double sweep = path.number();
        const SvgPoint to{path.number(), path.number()};
        // A half circle over the chord, on the sweep's side.
        const SvgPoint middle{(at.x + to.x) / 2, (at.y + to.y) / 2};
        // SVG's y grows downwards, so -1 is up. From (0,10) to (10,10) with radius 5, sweep 1
        // gives the top point (5,5) and sweep 0 gives (5,15). The offset is vertical only, which
        // suits a level chord.
        const double side = (to.x >= at.x) == (sweep != 0) ? -1 : 1;
        points.push_back({middle.x, middle.y + side * radius});
        points.push_back(to);
        at = to;
        break;
      }
      case 'z':
      case 'Z':
        // Closing returns to the last move's point, and later relative commands count from there.
        at = start;
        points.push_back(at);
        break;
      default:
        return points;  // a command these tests do not read
    }
  }
  return points;
}

bool hasArcOver(const SvgElement& element, double x) {
  if (element.name != "path") return false;
  PathReader path(element.attribute("d"));
  double atX = 0;
  char command = 'M';
  while (!path.atEnd()) {
    if (path.nextIsCommand()) command = path.command();
    if (command == 'A') {
      // Passes over both radii, the rotation and the two flags to reach the end point's x.
      for (int k = 0; k < 5; ++k) path.number();
      const double toX = path.number();
      path.number();
      // Either drawing direction counts, and the comparisons are strict: an arc that only touches
      // `x` with an end is not over it.
      if ((atX < x && x < toX) || (toX < x && x < atX)) return true;
      atX = toX;
    } else if (command == 'C') {
      // The two control points; only the end point moves the pen.
      for (int k = 0; k < 4; ++k) path.number();
      atX = path.number();
      path.number();
    } else if (command == 'z' || command == 'Z') {
    } else {
      atX = path.number();
      path.number();
    }
  }
  return false;
}

std::map<std::string, std::string> classFills(const std::string& svg) {
  std::map<std::string, std::string> fills;
  const std::size_t start = svg.find("<style>"), end = svg.find("</style>");
  if (start == std::string::npos || end == std::string::npos) return fills;
  const std::string style = svg.substr(start + 7, end - start - 7);
  std::size_t at = 0;
  while (at < style.size()) {
    const std::size_t open = style.find('{', at), close = style.find('}', open);
    if (open == std::string::npos || close == std::string::npos) break;
    const std::string selectors = style.substr(at, open - at);
    const std::string body = style.substr(open + 1, close - open - 1);
    const std::size_t fill = body.find("fill:");
    if (fill != std::string::npos) {
      // Seven characters after "fill:" are exactly one #rrggbb colour, so the sheet has to write
      // its fills in that form with no space before them.
      const std::string colour = body.substr(fill + 5, 7);
      std::istringstream list(selectors);
      std::string selector;
      while (std::getline(list, selector, ',')) {
        // ".num" is stored as "num", while "text" and ".room rect" keep their full spelling. Each
        // selector of a comma list gets its own entry, and a later rule overwrites an earlier one.
        const bool simple = selector.size() > 1 && selector[0] == '.' &&
                            selector.find_first_of(" .", 1) == std::string::npos;
        fills[simple ? selector.substr(1) : selector] = colour;
      }
    }
    at = close + 1;
  }
  return fills;
}

double contrast(const std::string& a, const std::string& b) {
  const auto luminance = [](const std::string& colour) {
    double channel[3];
    for (std::size_t i = 0; i < 3; ++i) {
      // The pairs start at 1, 3 and 5: "#5e5240" gives 94, 82 and 64, each then scaled to 0..1.
      const double c =
          static_cast<double>(std::strtol(colour.substr(1 + 2 * i, 2).c_str(), nullptr, 16)) / 255;
      // Undoes the sRGB gamma, since the weights below apply to linear light.
      channel[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channel[0] + 0.7152 * channel[1] + 0.0722 * channel[2];
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black and white
  // give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

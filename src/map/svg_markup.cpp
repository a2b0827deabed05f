// SVG markup: escaping, and elements written attribute by attribute.
#include "map/svg_markup.h"

#include "zone/display_text.h"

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

std::string xmlText(std::string_view bytes) { return escapeXml(displayText(bytes)); }

SvgTag::SvgTag(std::string_view name) : name_(name), text_("<" + name_) {}

SvgTag& SvgTag::attr(std::string_view name, std::string_view value) {
  text_ += ' ';
  text_ += name;
  text_ += "=\"";
  text_ += value;
  text_ += '"';
  return *this;
}

SvgTag& SvgTag::attr(std::string_view name, int value) { return attr(name, std::to_string(value)); }

std::string SvgTag::selfClosing() const { return text_ + "/>"; }

std::string SvgTag::with(std::string_view content) const {
  std::string out = text_ + ">";
  out += content;
  return out + "</" + name_ + ">";
}

SvgTag svgLine(std::string_view cls, Point from, Point to) {
  SvgTag tag("line");
  tag.attr("class", cls).attr("x1", from.x).attr("y1", from.y).attr("x2", to.x).attr("y2", to.y);
  return tag;
}

SvgTag svgText(std::string_view cls, Point at) {
  SvgTag tag("text");
  tag.attr("class", cls).attr("x", at.x).attr("y", at.y);
  return tag;
}

PathData& PathData::raw(std::string_view commands) {
  if (!text_.empty()) text_ += ' ';
  text_ += commands;
  return *this;
}

PathData& PathData::command(std::string_view letter, std::initializer_list<Point> points) {
  if (!text_.empty()) text_ += ' ';
  text_ += letter;
  bool first = true;
  for (const Point& p : points) {
    if (!first) text_ += ' ';
    first = false;
    text_ += std::to_string(p.x) + "," + std::to_string(p.y);
  }
  return *this;
}

SvgTag svgPath(std::string_view cls, const PathData& d) {
  SvgTag tag("path");
  tag.attr("class", cls).attr("d", d.text());
  return tag;
}

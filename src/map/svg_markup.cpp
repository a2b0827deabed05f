// SVG markup: escaping, and elements written attribute by attribute.
#include "map/svg_markup.h"

#include <charconv>

#include "zone/display_text.h"

// Builds SVG markup as growing strings: escapeXml makes content fit for XML, and the tag and path
// builders append what they are given. An SvgTag keeps its start tag open, so attributes come
// first and selfClosing or with finishes the element. The builders escape nothing themselves, so
// content and attribute values must be fit for XML when they arrive. A PathData gathers commands
// in drawing order, and svgPath turns them into the d attribute.
std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // Runs of ordinary characters go out whole.
  for (std::size_t i = 0; i < text.size();) {
    // When no special character is left, substr clamps the length to the rest of the text, so the
    // tail is copied before the loop ends.
    const std::size_t special = text.find_first_of("&<>\"'\xEF", i);
    out.append(text.substr(i, special - i));
    if (special == std::string_view::npos) break;
    i = special + 1;
    switch (text[special]) {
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
      default:  // U+FFFE and U+FFFF are dropped; other characters from EF on are kept
        // Both following bytes must exist before they are read. Any other EF goes out alone, and
        // its continuation bytes follow with the next run.
        if (special + 2 < text.size() && text[special + 1] == '\xBF' &&
            (text[special + 2] == '\xBE' || text[special + 2] == '\xBF')) {
          i = special + 3;
        } else {
          out += text[special];
        }
    }
  }
  return out;
}

// displayText goes first because escapeXml relies on valid UTF-8.
std::string xmlText(std::string_view bytes) { return escapeXml(displayText(bytes)); }

SvgTag::SvgTag(std::string_view name) : name_(name) {
  text_.reserve(96);
  text_ += '<';
  text_ += name;
}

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
  std::string out;
  // The 4 counts the three angle brackets and the slash added here: a title element holding A
  // takes 6 + 1 + 5 + 4 = 16 bytes.
  out.reserve(text_.size() + content.size() + name_.size() + 4);
  out += text_;
  out += '>';
  out += content;
  out += "</";
  out += name_;
  out += '>';
  return out;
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
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, p.x).ptr;
    text_.append(digits, static_cast<std::size_t>(end - digits));
    text_ += ',';
    end = std::to_chars(digits, digits + sizeof digits, p.y).ptr;
    text_.append(digits, static_cast<std::size_t>(end - digits));
  }
  return *this;
}

PathData& PathData::arc(int radius, bool sweep, Point to) {
  const std::string r = std::to_string(radius);
  // The ends of a half circle lie two radii apart, so the large-arc flag can stay 0: arc(5, true,
  // {10, 0}) gives "A5,5 0 0 1 10,0".
  return raw("A" + r + "," + r + " 0 0 " + (sweep ? "1 " : "0 ") + std::to_string(to.x) + "," +
             std::to_string(to.y));
}

SvgTag svgPath(std::string_view cls, const PathData& d) {
  SvgTag tag("path");
  tag.attr("class", cls).attr("d", d.text());
  return tag;
}

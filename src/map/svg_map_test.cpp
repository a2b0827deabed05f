#include "map/svg_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "map/grid_layout.h"
#include "map/map_model.h"
#include "map/svg_markup.h"

namespace {

// A small XML well-formedness check: one root element, tags that nest and close, quoted
// attributes, known entities, and only characters that XML allows, as valid UTF-8. Gives back
// an empty string or the first fault with its offset.
class XmlChecker {
 public:
  explicit XmlChecker(std::string_view text) : text_(text) {}

  std::string check() {
    int roots = 0;
    while (at_ < text_.size() && fault_.empty()) {
      if (text_[at_] != '<') {
        characters('<');
        if (stack_.empty() && !blank_) fail("text outside the root element");
        continue;
      }
      if (text_.compare(at_, 2, "<?") == 0) {
        skipPast("?>");
      } else if (text_.compare(at_, 2, "</") == 0) {
        at_ += 2;
        const std::string name = readName();
        if (stack_.empty() || stack_.back() != name) fail("</" + name + "> closes nothing open");
        if (!stack_.empty()) stack_.pop_back();
        expect('>');
      } else {
        ++at_;
        if (stack_.empty() && roots++ > 0) fail("a second root element");
        const std::string name = readName();
        attributes();
        if (text_.compare(at_, 2, "/>") == 0) {
          at_ += 2;
        } else {
          expect('>');
          stack_.push_back(name);
        }
      }
    }
    if (fault_.empty() && !stack_.empty()) fail("<" + stack_.back() + "> never closed");
    if (fault_.empty() && roots != 1) fail("no root element");
    return fault_;
  }

 private:
  void fail(const std::string& why) {
    if (fault_.empty()) fault_ = why + " at byte " + std::to_string(at_);
  }
  void expect(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
    } else {
      fail(std::string("expected '") + c + "'");
    }
  }
  void skipPast(std::string_view end) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) return fail("unclosed <?");
    at_ = found + end.size();
  }
  std::string readName() {
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                  text_[at_] == '-' || text_[at_] == ':' || text_[at_] == '_'))
      ++at_;
    if (at_ == start) fail("expected a name");
    return std::string(text_.substr(start, at_ - start));
  }
  void attributes() {
    for (;;) {
      while (at_ < text_.size() && text_[at_] == ' ') ++at_;
      if (at_ >= text_.size() || text_[at_] == '>' || text_[at_] == '/' || !fault_.empty()) return;
      readName();
      expect('=');
      expect('"');
      characters('"');
      expect('"');
    }
  }
  // Character data up to `end` (or '<'): entities known, characters allowed.
  void characters(char end) {
    blank_ = true;
    while (at_ < text_.size() && text_[at_] != end && text_[at_] != '<' && fault_.empty()) {
      const auto byte = static_cast<unsigned char>(text_[at_]);
      if (byte == '&') {
        const std::size_t semicolon = text_.find(';', at_);
        const std::string_view entity = text_.substr(at_, semicolon - at_ + 1);
        if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;" &&
            entity != "&apos;")
          return fail("unknown entity");
        at_ = semicolon + 1;
        blank_ = false;
        continue;
      }
      if (byte == '>' && end == '"') return fail("'>' in an attribute");
      if (byte != ' ' && byte != '\n') blank_ = false;
      if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return fail("control byte");
      if (byte < 0x80) {
        ++at_;
        continue;
      }
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
      if (length == 0 || at_ + length > text_.size()) return fail("bad UTF-8 lead byte");
      uint32_t code = byte & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text_[at_ + i]);
        if ((next & 0xC0) != 0x80) return fail("bad UTF-8 continuation");
        code = (code << 6) | (next & 0x3F);
      }
      const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return fail("overlong or out-of-range UTF-8");
      if ((code >= 0x7F && code <= 0x9F) || code == 0xFFFE || code == 0xFFFF)
        return fail("a character XML does not allow");
      at_ += length;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool blank_ = true;
  std::vector<std::string> stack_;
  std::string fault_;
};

TEST(XmlChecker, FindsWhatIsNotWellFormed) {
  const struct {
    std::string xml;
    bool good;
  } cases[] = {
      {"<a x=\"1\"><b/>t &amp; u</a>", true},
      {"<?xml version=\"1.0\"?>\n<a>\xC3\xA9</a>\n", true},
      {"<a><b></a></b>", false},
      {"<a>x & y</a>", false},
      {"<a>\x01</a>", false},
      {"<a>\xE9</a>", false},          // Latin-1, not UTF-8
      {"<a>\xEF\xBF\xBE</a>", false},  // U+FFFE
      {"<a x=\"<\"/>", false},
      {"<a/><b/>", false},
      {"<a>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.good, XmlChecker(c.xml).check().empty()) << c.xml;
}

class SvgMapTest : public testing::Test {
 protected:
  void SetUp() override { resetRooms(rooms); }

  void define(int32_t room, const std::string& name, const std::string& description = "") {
    defined_[room] = true;
    reached_[room] = true;
    rooms[room].name = name;
    rooms[room].description = description;
  }

  std::string svg() {
    std::ostringstream out;
    const GridLayout layout = layOutGrid(rooms, defined_);
    writeSvgMap(out, buildMapModel(rooms, layout, {reached_, cut_}), "Zone 7 (zone & <file>.txt)");
    return out.str();
  }

  void clear() {
    std::fill(std::begin(defined_), std::end(defined_), false);
    std::fill(std::begin(reached_), std::end(reached_), false);
    std::fill(std::begin(cut_), std::end(cut_), false);
  }

  RoomTable rooms;  // the zone's rooms
  bool defined_[MAX_ROOMS] = {};
  bool reached_[MAX_ROOMS] = {};  // from room 0
  bool cut_[MAX_ROOMS] = {};      // at the line limit
};

// Names and descriptions with every kind of awkward byte, and every kind of exit the map draws.
TEST_F(SvgMapTest, IsWellFormedXmlWhateverTheZoneHolds) {
  define(0, "Quay & <Market> \"Old\" 'Town'", "First line.\nSecond \x01line.\n");
  define(1, "Caf\xC3\xA9 \xE9t\xE9 \xC3 \xEF\xBF\xBE end\x1B[31m",
         "Line 1\nLine 2\nLine 3\nLine 4 is never shown\n");
  define(2, std::string("Nul\0byte", 8));
  define(3,
         "A name far too long to fit into one box, or into two lines of a box, or even into "
         "three of them");
  define(4, "Cellar");
  define(5, "Lost");
  reached_[5] = false;
  cut_[4] = true;
  rooms[0].east = 1;
  rooms[1].west = 0;
  rooms[0].eastDoorExists = true;
  rooms[0].eastDoorName = "gate <&>";
  rooms[1].north = 2;  // one way
  rooms[2].south = 3;  // out of line: 3 is placed by its own exits
  rooms[3].west = 0;
  rooms[0].east = 1;
  rooms[3].east = 250;  // outside the table
  rooms[3].north = 9;   // a free slot
  rooms[0].down = 4;
  rooms[4].up = 0;
  rooms[4].downDoorExists = true;
  rooms[4].down = 77;  // a free slot, down
  rooms[5].up = 5;     // a self-exit
  const std::string text = svg();
  EXPECT_EQ("", XmlChecker(text).check());
  // Every room is a group with a title first, for a browser to show on hover.
  std::size_t titled = 0;
  for (std::size_t at = text.find("<g class=\"room"); at != std::string::npos;
       at = text.find("<g class=\"room", at + 1)) {
    const std::size_t close = text.find('>', at);
    titled += text.compare(close + 1, 7, "<title>") == 0;
  }
  EXPECT_EQ(6u, titled);
  EXPECT_NE(std::string::npos, text.find("Quay &amp; &lt;Market&gt; &quot;Old&quot;"));
  EXPECT_NE(std::string::npos, text.find("Caf\xC3\xA9 \xC3\xA9t\xC3\xA9"));  // Latin-1 as UTF-8
  EXPECT_NE(std::string::npos, text.find("Line 3\n\xE2\x80\xA6"));  // first lines, then …
  EXPECT_EQ(std::string::npos, text.find("Line 4"));
  EXPECT_NE(std::string::npos, text.find("\xE2\x80\xA6</text>"));  // a long name cut
  EXPECT_NE(std::string::npos, text.find(">250</text>"));          // broken stubs name targets
  EXPECT_NE(std::string::npos, text.find(">77</text>"));
  EXPECT_NE(std::string::npos, text.find("class=\"room unreached\""));
  EXPECT_NE(std::string::npos, text.find("class=\"cut\""));
  EXPECT_NE(std::string::npos, text.find("class=\"odd\""));
  EXPECT_NE(std::string::npos, text.find("class=\"door\""));
  EXPECT_NE(std::string::npos, text.find("marker-end=\"url(#arrow)\""));
}

// A name or description of megabytes shows a line's worth, cut with an ellipsis.
TEST_F(SvgMapTest, HugeTextsAreCutShort) {
  define(0, std::string(1 << 20, 'n'), std::string(1 << 20, 'd') + "\n");
  define(1, std::string(1 << 20, ' '));
  rooms[0].east = 1;
  rooms[1].west = 0;
  const std::string text = svg();
  EXPECT_EQ("", XmlChecker(text).check());
  EXPECT_LT(text.size(), 20000u);
}

TEST_F(SvgMapTest, EachLevelIsAPanelOfItsOwn) {
  define(0, "Hall");
  define(1, "Loft");
  define(2, "Roof");
  define(3, "Cellar");
  rooms[0].up = 1;
  rooms[1].down = 0;
  rooms[1].up = 2;
  rooms[2].down = 1;
  rooms[0].down = 3;
  rooms[3].up = 0;
  const std::string text = svg();
  EXPECT_EQ("", XmlChecker(text).check());
  for (const char* label : {">Level -1 (1 floor down)<", ">Level 0<", ">Level 1 (1 floor up)<",
                            ">Level 2 (2 floors up)<"})
    EXPECT_NE(std::string::npos, text.find(label)) << label;
  // Up and down are marks on the rooms, not lines.
  EXPECT_EQ(std::string::npos, text.find("class=\"link\" x1"));
}

// The web page finds each room by its group's data-room and data-level, and nothing else.
TEST_F(SvgMapTest, EachRoomGroupNamesItsRoomAndLevel) {
  define(0, "Hall");
  define(5, "Cellar");
  rooms[0].down = 5;
  rooms[5].up = 0;
  const std::string text = svg();
  // And an id, which the stubs that lead to it link to.
  EXPECT_NE(std::string::npos,
            text.find("<g class=\"room\" data-room=\"0\" data-level=\"0\" id=\"room-0\">"));
  EXPECT_NE(std::string::npos,
            text.find("<g class=\"room\" data-room=\"5\" data-level=\"-1\" id=\"room-5\">"));
}

// Zones of 30 rooms or more in parts that no exit joins, each part short, make pictures no more
// than four times as wide as high, or the reverse. (A single part keeps its own shape: a road
// of 40 rooms stays a straight road.)
TEST_F(SvgMapTest, PartsArePackedIntoFairProportions) {
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    SetUp();
    clear();
    const int count = 30 + static_cast<int>(random() % 170);
    for (int32_t r = 0; r < count; ++r) define(r, "Room");
    const int longest = 2 + round % 8;
    for (int32_t r = 0, left = longest; r + 1 < count; ++r, --left) {
      if (left == 0 || random() % 4 == 0) {
        left = longest;
        continue;
      }
      // Some parts rise as towers, some run north.
      const Direction d = round % 3 == 0 && r % 5 == 0 ? Direction::Up
                          : round % 3 == 1             ? Direction::North
                                                       : Direction::East;
      rooms[r].*directionInfo(d).exit = r + 1;
      rooms[r + 1].*oppositeOf(directionInfo(d)).exit = r;
    }
    const std::string text = svg();
    ASSERT_EQ("", XmlChecker(text).check());
    const std::size_t w = text.find(" width=\""), h = text.find(" height=\"");
    const double width = std::stod(text.substr(w + 8)), height = std::stod(text.substr(h + 9));
    EXPECT_LE(width, 4 * height) << "round " << round << ", " << count << " rooms";
    EXPECT_LE(height, 4 * width) << "round " << round << ", " << count << " rooms";
  }
}

// The number in an attribute `name="..."` of the element that starts at `at`.
int attribute(const std::string& text, std::size_t at, const std::string& name) {
  const std::size_t found = text.find(" " + name + "=\"", at);
  return found < text.find('>', at) ? std::stoi(text.substr(found + name.size() + 3)) : -1;
}

struct Box {
  int left, top, right, bottom;
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// Where each broken exit's number is drawn, as far as a bold digit of the widest font named
// (0.7 of the font size) reaches.
std::vector<Box> brokenNumbers(const std::string& text) {
  std::vector<Box> boxes;
  for (std::size_t at = text.find("<text class=\"stub-num-broken\""); at != std::string::npos;
       at = text.find("<text class=\"stub-num-broken\"", at + 1)) {
    const std::size_t start = text.find('>', at) + 1;
    const int width = 7 * static_cast<int>(text.find('<', start) - start);
    const int x = attribute(text, at, "x"), y = attribute(text, at, "y");
    const bool toTheLeft =
        text.substr(at, start - at).find("text-anchor=\"end\"") != std::string::npos;
    boxes.push_back({toTheLeft ? x - width : x, y - 8, toTheLeft ? x : x + width, y});
  }
  return boxes;
}

// The number of a broken east exit stays clear of the arrowhead of a one-way link that arrives
// at the same side, and is drawn over the rooms.
TEST_F(SvgMapTest, BrokenNumbersStandClearOfLinks) {
  define(0, "A");
  define(1, "B");
  define(2, "C");
  rooms[0].east = 1;
  rooms[1].west = 0;
  rooms[1].east = 43;
  rooms[2].west = 1;
  const std::string text = svg();
  ASSERT_EQ("", XmlChecker(text).check());
  const std::vector<Box> numbers = brokenNumbers(text);
  ASSERT_EQ(1u, numbers.size());
  for (std::size_t at = text.find("<line class=\"link\""); at != std::string::npos;
       at = text.find("<line class=\"link\"", at + 1)) {
    const int x1 = attribute(text, at, "x1"), x2 = attribute(text, at, "x2");
    const int y = attribute(text, at, "y1");
    ASSERT_EQ(y, attribute(text, at, "y2"));
    const Box link{std::min(x1, x2), y - 6, std::max(x1, x2), y + 6};  // with its arrowhead
    EXPECT_FALSE(numbers[0].overlaps(link)) << text.substr(at, 80);
  }
  EXPECT_GT(text.find("<text class=\"stub-num-broken\""), text.rfind("<g class=\"room"));
}

// Numbers too long for the margin widen their panel on their side.
TEST_F(SvgMapTest, LongBrokenNumbersStayInTheirPanel) {
  define(0, "A");
  define(1, "B");
  rooms[0].north = 1;
  rooms[1].south = 0;
  rooms[1].west = INT32_MAX;
  rooms[0].east = INT32_MIN;
  rooms[0].south = INT32_MIN;
  const std::string text = svg();
  ASSERT_EQ("", XmlChecker(text).check());
  const std::size_t panel = text.find("<rect class=\"panel\"");
  const int left = attribute(text, panel, "x"), right = left + attribute(text, panel, "width");
  const std::vector<Box> numbers = brokenNumbers(text);
  ASSERT_EQ(3u, numbers.size());
  for (const Box& number : numbers) {
    EXPECT_GE(number.left, left);
    EXPECT_LE(number.right, right);
  }
}

TEST(XmlText, KeepsUtf8AndEscapesMarkup) {
  EXPECT_EQ("a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;", xmlText("a & b <c> \"d\" 'e'"));
  EXPECT_EQ("\xC3\xA9\xC3\xA9", xmlText("\xC3\xA9\xE9"));
  EXPECT_EQ("ab", xmlText("a\x07\xEF\xBF\xBF"
                          "b"));
}

}  // namespace

#include "lsp/text_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr auto UTF16 = PositionEncoding::Utf16;
constexpr auto UTF8 = PositionEncoding::Utf8;

}  // namespace

TEST(TextDocument, CountsCharactersInTheEncodingAsked) {
  // "é" is two bytes and one UTF-16 unit; "😀" four bytes and two units (a surrogate pair).
  const TextDocument document("0Name\tCafé 😀!\n1Name\tX\n");
  const struct {
    int64_t character;
    PositionEncoding encoding;
    std::size_t offset;
  } cases[] = {
      {9, UTF16, 9},   {10, UTF16, 11}, {11, UTF16, 12}, {13, UTF16, 16},
      {14, UTF16, 17}, {12, UTF16, 12},  // inside the surrogate pair: the character's start
      {99, UTF16, 17},                   // past the line's end: the end, before the LF
      {11, UTF8, 11},  {10, UTF8, 9},    // inside é: its start
      {17, UTF8, 17},  {99, UTF8, 17},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.offset, document.offsetOf({0, c.character}, c.encoding))
        << "character " << c.character << (c.encoding == UTF8 ? " in UTF-8" : " in UTF-16");
  }
  EXPECT_EQ(13, document.positionOf(16, UTF16).character);
  EXPECT_EQ(16, document.positionOf(16, UTF8).character);
  EXPECT_EQ(1, document.positionOf(18, UTF16).line);
  EXPECT_EQ(document.text().size(), document.offsetOf({7, 0}, UTF16));  // a line past the last
}

TEST(TextDocument, EndsLinesAtLfCrLfAndALoneCrAsTheProtocolDoes) {
  const TextDocument document("a\nb\r\nc\rd");
  EXPECT_EQ(4, document.lineCount());
  EXPECT_EQ(2u, document.offsetOf({1, 0}, UTF16));
  EXPECT_EQ(3u, document.offsetOf({1, 5}, UTF16));  // the end of "b", before its CR LF
  EXPECT_EQ(5u, document.offsetOf({2, 0}, UTF16));
  EXPECT_EQ(7u, document.offsetOf({3, 0}, UTF16));
  EXPECT_EQ(1, document.positionOf(4, UTF16).line);  // inside a CR LF: the end of its line
  EXPECT_EQ(1, document.positionOf(4, UTF16).character);
}

TEST(TextDocument, KeepsALoneCrWithinItsLineForAnEditorThatDoes) {
  TextDocument document("a\rb\r\r\nc\n", LoneCr::InLine);
  EXPECT_EQ(3, document.lineCount());
  EXPECT_EQ(2u, document.offsetOf({0, 2}, UTF16));  // "b", past the CR within the line
  EXPECT_EQ(4u, document.offsetOf({0, 9}, UTF16));  // the line's end: its last CR goes with the LF
  EXPECT_EQ(6u, document.offsetOf({1, 0}, UTF16));
  EXPECT_EQ(1, document.positionOf(6, UTF16).line);
  // Set anew, the text is counted the same way.
  document.setText("x\ry\n");
  EXPECT_EQ(2, document.lineCount());
}

TEST(TextDocument, ReplaceKeepsTheLinesRightAroundTheChange) {
  TextDocument document("a\rb\nc\n");
  // An LF typed after a lone CR joins it: two line ends become one.
  document.replace(2, 2, "\n");
  EXPECT_EQ("a\r\nb\nc\n", document.text());
  EXPECT_EQ(4, document.lineCount());
  EXPECT_EQ(3u, document.offsetOf({1, 0}, UTF16));
  document.replace(3, 7, "xy");  // "b\nc\n" becomes "xy"
  EXPECT_EQ("a\r\nxy", document.text());
  EXPECT_EQ(2, document.lineCount());
  EXPECT_EQ(5u, document.offsetOf({1, 9}, UTF16));
  document.replace(99, 120, "!");  // past the end: appended
  EXPECT_EQ("a\r\nxy!", document.text());
}

namespace {

// The start of each of the protocol's lines, found the plain way.
std::vector<std::size_t> lineStartsOf(const std::string& text, LoneCr loneCr) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && loneCr == LoneCr::EndsLine &&
                            (i + 1 == text.size() || text[i + 1] != '\n')))
      starts.push_back(i + 1);
  }
  return starts;
}

// Text of `lines` lines of a few bytes each, ended by LF, CR LF or a lone CR, some of them
// with characters of two, three and four bytes.
std::string mixedLines(std::mt19937& random, int lines) {
  const char* const parts[] = {"a", "7\t", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " "};
  const char* const ends[] = {"\n", "\r\n", "\r", "\r\r\n"};
  std::string text;
  for (int line = 0; line < lines; ++line) {
    for (int n = static_cast<int>(random() % 6); n > 0; --n) text += parts[random() % 6];
    text += ends[random() % 4];
  }
  return text;
}

}  // namespace

TEST(TextDocument, MapsPositionsFarPastTheFirstLinesAsNearThem) {
  std::mt19937 random(8);
  for (const LoneCr loneCr : {LoneCr::EndsLine, LoneCr::InLine}) {
    TextDocument document(mixedLines(random, 9000), loneCr);
    for (int round = 0; round < 2; ++round) {
      const std::string& text = document.text();
      const std::vector<std::size_t> starts = lineStartsOf(text, loneCr);
      EXPECT_EQ(static_cast<int64_t>(starts.size()), document.lineCount());
      for (std::size_t line = 0; line < starts.size(); line += 1 + random() % 40) {
        const std::size_t start = starts[line];
        EXPECT_EQ(start, document.offsetOf({static_cast<int64_t>(line), 0}, UTF8)) << line;
        const std::size_t next = line + 1 < starts.size() ? starts[line + 1] : text.size();
        const std::size_t offset = next > start ? start + random() % (next - start) : start;
        const Position position = document.positionOf(offset, UTF16);
        EXPECT_EQ(static_cast<int64_t>(line), position.line) << "offset " << offset;
        // At a character's start, and not in a line end, the position leads back to it.
        const bool characterStart = offset < text.size() && text[offset] != '\r' &&
                                    text[offset] != '\n' && (text[offset] & 0xC0) != 0x80;
        if (characterStart) {
          EXPECT_EQ(offset, document.offsetOf(position, UTF16)) << line;
        }
      }
      EXPECT_EQ(text.size(), document.offsetOf({static_cast<int64_t>(starts.size()), 0}, UTF16));
      // After an edit in the middle the lines after it are found anew.
      document.replace(text.size() / 2, text.size() / 2 + 100, "\n\r\r\n");
    }
  }
}

// Past a few edits, one change's edits go through chunks of the text: they must make what
// the same edits make one at a time, positions and all.
TEST(TextDocument, ManyEditsAtOnceMakeWhatTheyMakeOneByOne) {
  std::mt19937 random(9);
  const std::string typed[] = {"",
                               "x",
                               "\n",
                               "\r",
                               "\r\n",
                               "\xC3\xA9",
                               "\xF0\x9F\x98\x80",
                               std::string(9000, 'w') + "\n"};  // grows a chunk past its size
  for (int round = 0; round < 40; ++round) {
    const LoneCr loneCr = round % 2 == 0 ? LoneCr::EndsLine : LoneCr::InLine;
    const PositionEncoding encoding = round % 4 < 2 ? UTF16 : UTF8;
    const std::string text = mixedLines(random, 1 + static_cast<int>(random() % 3000));
    std::vector<TextChange> changes;
    for (int i = 0; i < 200; ++i) {
      TextChange change;
      change.whole = random() % 150 == 0;
      const std::size_t lines = 1 + text.size() / 4;
      change.from = {static_cast<int64_t>(random() % lines) - 2,
                     static_cast<int64_t>(random() % 9)};
      change.to = change.from;
      if (random() % 3 == 0)
        change.to = {change.from.line + static_cast<int64_t>(random() % 3),
                     static_cast<int64_t>(random() % 9)};
      change.text = random() % 150 == 0 ? std::string_view(text) : typed[random() % 8];
      changes.push_back(change);
    }
    TextDocument atOnce(text, loneCr), oneByOne(text, loneCr);
    atOnce.apply(changes, encoding);
    for (const TextChange& change : changes) oneByOne.apply({change}, encoding);
    ASSERT_EQ(oneByOne.text(), atOnce.text()) << "round " << round;
  }
}

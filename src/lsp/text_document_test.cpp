#include "lsp/text_document.h"

#include <gtest/gtest.h>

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

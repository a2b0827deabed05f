#include "lsp/semantic_tokens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A token as an editor places it: its line, character and length, and its type's name.
using Placed = std::tuple<int64_t, int64_t, int64_t, std::string>;

std::vector<Placed> decoded(const Json& tokens) {
  const Json types = semanticTokensLegend()["tokenTypes"];
  const Json& data = tokens["data"];
  std::vector<Placed> placed;
  int64_t line = 0, character = 0;
  for (std::size_t i = 0; i + 4 < data.size(); i += 5) {
    const auto deltaLine = data[i].get<int64_t>();
    line += deltaLine;
    character =
        deltaLine == 0 ? character + data[i + 1].get<int64_t>() : data[i + 1].get<int64_t>();
    placed.emplace_back(line, character, data[i + 2].get<int64_t>(),
                        types[data[i + 3].get<std::size_t>()].get<std::string>());
  }
  return placed;
}

std::vector<Placed> tokensOf(const std::string& text,
                             PositionEncoding encoding = PositionEncoding::Utf16,
                             LoneCr loneCr = LoneCr::EndsLine) {
  const ZoneDocument document("file:///zone.txt", 1, text, loneCr);
  return decoded(semanticTokens(Locator(document, encoding)));
}

// The same tokens placed the slow way, each part between CRs by positionOf alone.
std::vector<Placed> placedOneByOne(const ZoneDocument& document, PositionEncoding encoding) {
  const Json types = semanticTokensLegend()["tokenTypes"];
  const Json tokens = semanticTokens(Locator(document, encoding));
  const Json& data = tokens["data"];
  const std::string& text = document.text().text();
  std::vector<Placed> placed;
  std::size_t i = 0;
  for (const Token& token : zoneTokens(document, 0, text.size())) {
    for (std::size_t from = token.from; from < token.to;) {
      std::size_t to = text.find('\r', from);
      to = to == std::string::npos ? token.to : std::min(to, token.to);
      if (to > from) {
        const Position start = document.text().positionOf(from, encoding);
        const int64_t length = unitsOf(std::string_view(text).substr(from, to - from), encoding);
        // The type as the encoded data has it: its order is the tokens' order.
        const std::string type =
            i + 3 < data.size() ? types[data[i + 3].get<std::size_t>()].get<std::string>() : "";
        placed.emplace_back(start.line, start.character, length, type);
        i += 5;
      }
      from = to + 1;
    }
  }
  return placed;
}

}  // namespace

TEST(SemanticTokens, TellEachPartOfALineByWhatItIs) {
  const struct {
    std::string line;
    std::vector<Placed> expected;
  } cases[] = {
      {"ZoneNumber\t12\n", {{0, 0, 10, "keyword"}, {0, 10, 1, "operator"}, {0, 11, 2, "number"}}},
      {"3Name\tHall\n",
       {{0, 0, 1, "struct"}, {0, 1, 4, "property"}, {0, 5, 1, "operator"}, {0, 6, 4, "string"}}},
      {"12North\t -3x\n",  // the number as atoi reads it, without the blank and the x
       {{0, 0, 2, "struct"}, {0, 2, 5, "property"}, {0, 7, 1, "operator"}, {0, 9, 2, "number"}}},
      {"0EastDoorName\tgate\n",
       {{0, 0, 1, "struct"},
        {0, 1, 12, "enumMember"},
        {0, 13, 1, "operator"},
        {0, 14, 4, "variable"}}},
      {"0EastDoorExists\tTrue\n",
       {{0, 0, 1, "struct"},
        {0, 1, 14, "enumMember"},
        {0, 15, 1, "operator"},
        {0, 16, 4, "keyword"}}},
      {"0EastDoorExists\ttrue\n",  // not exactly True: the line sets nothing
       {{0, 0, 1, "struct"},
        {0, 1, 14, "enumMember"},
        {0, 15, 1, "operator"},
        {0, 16, 4, "comment"}}},
      {"0EastKey\t7\n",
       {{0, 0, 1, "struct"}, {0, 1, 7, "enumMember"}, {0, 8, 1, "operator"}, {0, 9, 1, "number"}}},
      {"0Nmae\tHall\n",
       {{0, 0, 1, "struct"}, {0, 1, 4, "comment"}, {0, 5, 1, "operator"}, {0, 6, 4, "comment"}}},
      {"Name\tHall\n", {{0, 0, 4, "property"}, {0, 4, 1, "operator"}, {0, 5, 4, "string"}}},
      {"0Name Hall\n", {{0, 0, 10, "comment"}}},  // without a TAB, no room digits either
      {"\n", {}},
      {"0Name\tA\r\r\n",  // the CR that CR CR LF leaves is no part of the value
       {{0, 0, 1, "struct"}, {0, 1, 4, "property"}, {0, 5, 1, "operator"}, {0, 6, 1, "string"}}},
      {"0Sector\tx",  // unended: coloured while it is typed
       {{0, 0, 1, "struct"}, {0, 1, 6, "property"}, {0, 7, 1, "operator"}, {0, 8, 1, "string"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, tokensOf(c.line)) << c.line;
}

TEST(SemanticTokens, CountCharactersInTheClientsEncoding) {
  // "Café 😀!": é is one UTF-16 unit and two bytes, 😀 two units and four bytes.
  const std::string line = "0Name\tCaf\xC3\xA9 \xF0\x9F\x98\x80!\n1Name\tX\n";
  EXPECT_EQ((Placed{0, 6, 8, "string"}), tokensOf(line)[3]);
  EXPECT_EQ((Placed{0, 6, 11, "string"}), tokensOf(line, PositionEncoding::Utf8)[3]);
  EXPECT_EQ((Placed{1, 0, 1, "struct"}), tokensOf(line)[4]);
}

TEST(SemanticTokens, NeverSpanALoneCrWhicheverWayTheEditorCountsIt) {
  const std::string text = "0Description\ta\rb\n1Name\tX\n";
  // A CR that ends a line: "b" starts the next one, and room 1 stands on the third.
  const std::vector<Placed> ending = tokensOf(text);
  EXPECT_EQ((Placed{0, 13, 1, "string"}), ending[3]);
  EXPECT_EQ((Placed{1, 0, 1, "string"}), ending[4]);
  EXPECT_EQ((Placed{2, 0, 1, "struct"}), ending[5]);
  // A CR within its line is a character there.
  const std::vector<Placed> within = tokensOf(text, PositionEncoding::Utf16, LoneCr::InLine);
  EXPECT_EQ((Placed{0, 15, 1, "string"}), within[4]);
  EXPECT_EQ((Placed{1, 0, 1, "struct"}), within[5]);
}

TEST(SemanticTokens, StandWhereThePositionsOfTheirBytesAreInAnyText) {
  // Random texts of the bytes that make trouble: CRs alone and before LFs, NULs, TABs, digits,
  // characters of two and four bytes, and bytes that are no UTF-8.
  const std::vector<std::string> pieces = {"\r",       "\n",
                                           "\r\n",     std::string(1, '\0'),
                                           "\t",       "3",
                                           "12",       "Name",
                                           "North",    "EastDoorName",
                                           "True",     "ZoneNumber",
                                           "\xC3\xA9", "\xF0\x9F\x98\x80",
                                           "\xFF",     "\xE2\x82",
                                           " ",        "x"};
  std::mt19937 random(28);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int i = static_cast<int>(random() % 60); i > 0; --i)
      text += pieces[random() % pieces.size()];
    for (const LoneCr loneCr : {LoneCr::EndsLine, LoneCr::InLine}) {
      const ZoneDocument document("file:///zone.txt", 1, text, loneCr);
      for (const PositionEncoding encoding : {PositionEncoding::Utf16, PositionEncoding::Utf8}) {
        EXPECT_EQ(placedOneByOne(document, encoding),
                  decoded(semanticTokens(Locator(document, encoding))))
            << Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
      }
    }
  }
}

TEST(SemanticTokens, OfARangeAreThoseOfItsLines) {
  const std::string text = "0Name\tA\n0North\t1\n1Name\tB\n1South\t0\n";
  const ZoneDocument document("file:///zone.txt", 1, text);
  const Locator at(document, PositionEncoding::Utf16);
  const std::size_t second = text.find("0North"), third = text.find("1Name");
  const std::vector<Placed> all = decoded(semanticTokens(at));
  const std::vector<Placed> some = decoded(semanticTokensIn(at, second, third - 1));
  EXPECT_EQ(std::vector<Placed>(all.begin() + 4, all.begin() + 8), some);
}

TEST(SemanticTokens, StopAtTheLinesTheEmulatorReadsInAHugeDocument) {
  // 50 MB: a description line of 40 MB among 200000 short lines.
  std::string text = "0Name\tHall\n0Description\t" + std::string(40u << 20, 'x') + "\n";
  while (text.size() < (50u << 20)) text += "0Sector\tInside\n";
  const ZoneDocument document("file:///zone.txt", 1, text);
  const std::vector<Placed> placed =
      decoded(semanticTokens(Locator(document, PositionEncoding::Utf16)));
  ASSERT_EQ(4000u, placed.size());  // four tokens on each of the first 1000 lines
  EXPECT_EQ((Placed{1, 13, 40 << 20, "string"}), placed[7]);
  EXPECT_EQ((Placed{999, 8, 6, "string"}), placed.back());
}

// Semantic tokens of a zone's lines, and their positions as the protocol encodes them.
#include "lsp/semantic_tokens.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "zone/directions.h"
#include "zone/zone_format.h"

namespace {

// The protocol's standard token types, in the legend's order, and the one modifier used.
constexpr const char* TOKEN_TYPES[] = {"struct",   "property", "enumMember", "keyword", "comment",
                                       "operator", "number",   "string",     "variable"};
constexpr const char* TOKEN_MODIFIERS[] = {"declaration"};
constexpr unsigned DECLARATION = 1u;

// Each ZoneToken, in its order: its type in TOKEN_TYPES, and its modifiers.
struct TokenStyle {
  ZoneToken token;
  const char* type;
  unsigned modifiers;
};
constexpr TokenStyle STYLES[] = {
    {ZoneToken::Room, "struct", DECLARATION}, {ZoneToken::Key, "property", 0},
    {ZoneToken::DoorKey, "enumMember", 0},    {ZoneToken::ZoneNumber, "keyword", 0},
    {ZoneToken::Ignored, "comment", 0},       {ZoneToken::Tab, "operator", 0},
    {ZoneToken::Number, "number", 0},         {ZoneToken::Text, "string", 0},
    {ZoneToken::DoorName, "variable", 0},     {ZoneToken::True, "keyword", 0},
};

int64_t typeIndex(ZoneToken token) {
  const char* type = STYLES[static_cast<std::size_t>(token)].type;
  for (std::size_t i = 0; i < std::size(TOKEN_TYPES); ++i)
    if (std::strcmp(TOKEN_TYPES[i], type) == 0) return static_cast<int64_t>(i);
  return 0;
}

constexpr bool stylesFollowTheTokens() {
  for (std::size_t i = 0; i < std::size(STYLES); ++i)
    if (static_cast<std::size_t>(STYLES[i].token) != i) return false;
  return true;
}
static_assert(stylesFollowTheTokens(), "STYLES must list the tokens in their order");

// More than a zone of 1000 lines can hold; a document of stray CRs stops there.
constexpr std::size_t MOST_TOKENS = 200000;

bool isDoorKey(const RoomKey* key) {
  for (const DirectionInfo& d : DIRECTIONS)
    if (key->key == d.doorExistsKey || key->key == d.doorNameKey || key->key == d.keyKey)
      return true;
  return false;
}

ZoneToken keyToken(const LineParts& line) {
  if (line.zoneNumber) return ZoneToken::ZoneNumber;
  if (line.key == nullptr) return ZoneToken::Ignored;
  return isDoorKey(line.key) ? ZoneToken::DoorKey : ZoneToken::Key;
}

void addLine(const ZoneDocument& document, const LineParts& line, std::vector<Token>& tokens) {
  if (line.digitsEnd > line.start) tokens.push_back({line.start, line.digitsEnd, ZoneToken::Room});
  const ZoneToken key = keyToken(line);
  if (line.tab > line.digitsEnd) tokens.push_back({line.digitsEnd, line.tab, key});
  if (!line.hasTab()) return;
  tokens.push_back({line.tab, line.tab + 1, ZoneToken::Tab});
  const std::string& text = document.text().text();
  const std::size_t start = line.valueStart();
  std::size_t end = line.end;
  while (end > start && text[end - 1] == '\r') --end;  // CR CR LF's CR is no part of the value
  if (end == start) return;
  const auto add = [&](std::size_t from, std::size_t to, ZoneToken kind) {
    if (to > from) tokens.push_back({from, to, kind});
  };
  if (key == ZoneToken::Ignored) return add(start, end, ZoneToken::Ignored);
  if (line.zoneNumber || line.key->kind == KeyKind::Integer) {
    const auto [from, to] = document.numberIn(line);
    return add(from, to, ZoneToken::Number);
  }
  if (line.key->kind == KeyKind::DoorFlag) {
    // Any other value makes the emulator ignore the line.
    const bool isTrue = upToNul(document.bytes(start, end)) == "True";
    return add(start, end, isTrue ? ZoneToken::True : ZoneToken::Ignored);
  }
  const bool doorName = key == ZoneToken::DoorKey;
  add(start, end, doorName ? ZoneToken::DoorName : ZoneToken::Text);
}

// Positions of offsets taken in increasing order, each counted on from the one before: a line
// is read once, however many tokens it holds.
class PositionWalk {
 public:
  PositionWalk(const ZoneDocument& document, PositionEncoding encoding, std::size_t from)
      : text_(document.text().text()),
        loneCr_(document.loneCr()),
        encoding_(encoding),
        offset_(from),
        at_(document.text().positionOf(from, encoding)) {}

  // The position of `target`, at or after the last one asked.
  Position to(std::size_t target) {
    while (offset_ < target) {
      // Only up to the target: a line can be megabytes long.
      const std::size_t found =
          std::string_view(text_).substr(offset_, target - offset_).find_first_of("\r\n");
      if (found == std::string_view::npos) {
        at_.character +=
            unitsOf(std::string_view(text_).substr(offset_, target - offset_), encoding_);
        offset_ = target;
        break;
      }
      const std::size_t stop = offset_ + found;
      at_.character += unitsOf(std::string_view(text_).substr(offset_, found), encoding_);
      const bool crLf = text_[stop] == '\r' && stop + 1 < text_.size() && text_[stop + 1] == '\n';
      if (text_[stop] == '\n' || crLf || loneCr_ == LoneCr::EndsLine) {
        ++at_.line;
        at_.character = 0;
        offset_ = stop + (crLf ? 2 : 1);
      } else {
        ++at_.character;  // a CR within its line is one character
        offset_ = stop + 1;
      }
    }
    return at_;
  }
  // Moves on to `offset`, `units` further along the same line.
  void skip(std::size_t offset, int64_t units) {
    offset_ = offset;
    at_.character += units;
  }

 private:
  const std::string& text_;
  LoneCr loneCr_;
  PositionEncoding encoding_;
  std::size_t offset_;
  Position at_;
};

Json encoded(const Locator& at, const std::vector<Token>& tokens) {
  const ZoneDocument& document = at.document();
  const std::string& text = document.text().text();
  std::vector<int64_t> data;
  if (tokens.empty()) return {{"data", Json::array()}};
  data.reserve(tokens.size() * 5);
  PositionWalk walk(
      document, at.encoding(), document.lines().empty() ? 0 : [&] {
        // The start of the first token's line: a line start costs nothing to place.
        const std::size_t index = document.lineAt(tokens.front().from);
        return index < document.lines().size() ? document.lines()[index].start
                                               : document.lines().back().end;
      }());
  Position previous;
  std::size_t count = 0;
  for (const Token& token : tokens) {
    // The parts between CRs, each a token of its own.
    for (std::size_t from = token.from; from < token.to && count < MOST_TOKENS;) {
      // Looked for within the token alone: the text past it may hold no CR for megabytes.
      const std::size_t cr = std::string_view(text).substr(from, token.to - from).find('\r');
      const std::size_t to = cr == std::string_view::npos ? token.to : from + cr;
      if (to > from) {
        const Position start = walk.to(from);
        const int64_t length =
            unitsOf(std::string_view(text).substr(from, to - from), at.encoding());
        walk.skip(to, length);
        const bool sameLine = start.line == previous.line && count > 0;
        data.push_back(count == 0 ? start.line : start.line - previous.line);
        data.push_back(sameLine ? start.character - previous.character : start.character);
        data.push_back(length);
        data.push_back(typeIndex(token.kind));
        data.push_back(STYLES[static_cast<std::size_t>(token.kind)].modifiers);
        previous = start;
        ++count;
      }
      from = to + 1;
    }
  }
  return {{"data", std::move(data)}};
}

}  // namespace

Json semanticTokensLegend() {
  return {{"tokenTypes", TOKEN_TYPES}, {"tokenModifiers", TOKEN_MODIFIERS}};
}

std::vector<Token> zoneTokens(const ZoneDocument& document, std::size_t from, std::size_t to) {
  std::vector<Token> tokens;
  const auto& lines = document.lines();
  const std::size_t read = std::min(lines.size(), static_cast<std::size_t>(MAX_ZONE_LINES));
  for (std::size_t i = 0; i < read; ++i) {
    const LineParts& line = lines[i];
    if (line.start > to) break;
    if (line.end >= from) addLine(document, line, tokens);
  }
  // The text after the last LF, split as the line it will be once ended.
  const std::string& text = document.text().text();
  const std::size_t tail = lines.empty() ? 0 : text.find('\n', lines.back().end) + 1;
  if (lines.size() < static_cast<std::size_t>(MAX_ZONE_LINES) && tail < text.size() && tail <= to &&
      text.size() >= from) {
    std::vector<LineParts> ended = splitLines(text.substr(tail) + "\n", 0);
    if (ended.size() == 1) {
      LineParts line = ended.front();
      for (std::size_t* offset : {&line.start, &line.end, &line.digitsEnd, &line.tab})
        *offset += tail;
      addLine(document, line, tokens);
    }
  }
  return tokens;
}

Json semanticTokens(const Locator& at) {
  return encoded(at, zoneTokens(at.document(), 0, at.document().text().text().size()));
}

Json semanticTokensIn(const Locator& at, std::size_t from, std::size_t to) {
  return encoded(at, zoneTokens(at.document(), from, to));
}

// Semantic tokens: each part of a zone line told by what it is (the room digits, the key, the
// TAB, the value), as the protocol's standard token types, so that any theme colours them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lsp/protocol.h"

// What a part of a line is.
enum class ZoneToken : uint8_t {
  Room,        // the room digits, which declare the room the line sets
  Key,         // a room key that sets a field of the room: Name, Description, Sector, an exit
  DoorKey,     // a key of a door: NorthDoorExists, NorthDoorName, NorthKey, ...
  ZoneNumber,  // the ZoneNumber key
  Ignored,     // a key the emulator does not know, and its value: the line sets nothing
  Tab,         // the TAB between key and value
  Number,      // the number an exit, a door's key or the zone number takes
  Text,        // a Name, Description or Sector value
  DoorName,    // a door's name
  True,        // the True of a door flag
};

// A part of a line, by byte offsets into the document.
struct Token {
  std::size_t from = 0, to = 0;
  ZoneToken kind = ZoneToken::Text;
  bool operator==(const Token& o) const { return from == o.from && to == o.to && kind == o.kind; }
};

// The SemanticTokensLegend: the token types and modifiers the data's numbers index.
Json semanticTokensLegend();

// The tokens of the lines from byte `from` to byte `to`, in order: those of the first
// MAX_ZONE_LINES lines, the lines the emulator reads, and of the unended text after the last
// LF while it stands within them, where a builder is typing.
std::vector<Token> zoneTokens(const ZoneDocument& document, std::size_t from, std::size_t to);

// SemanticTokens of the whole document, or of the lines from `from` to `to`. A token never
// spans a line end: the parts of a token that lone CRs divide are tokens of their own, with
// the CRs left out, whichever way the editor counts them.
Json semanticTokens(const Locator& at);
Json semanticTokensIn(const Locator& at, std::size_t from, std::size_t to);

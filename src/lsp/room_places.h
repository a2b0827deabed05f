// Where a room stands in an open document: the place that names it, the span of its lines,
// and its label, which the features that list rooms share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lsp/zone_document.h"

// The protocol's SymbolKind that a room is shown as, in the outline and wherever rooms are
// listed: Struct.
constexpr int ROOM_SYMBOL_KIND = 23;

// The defined rooms in the order their first lines stand, each with that line (an index into
// document.lines()).
inline std::vector<std::pair<std::size_t, int32_t>> roomsInOrder(const ZoneDocument& document) {
  std::vector<std::pair<std::size_t, int32_t>> byFirstLine;
  for (int32_t room = 0; room < MAX_ROOMS; ++room)
    if (const auto first = document.firstLineOf(room)) byFirstLine.emplace_back(*first, room);
  std::sort(byFirstLine.begin(), byFirstLine.end());
  return byFirstLine;
}

// Where a room's line names it: its digits, or the key for room 0's lines without digits.
inline std::pair<std::size_t, std::size_t> roomNamePlace(const LineParts& line) {
  if (line.digitsEnd > line.start) return {line.start, line.digitsEnd};
  return {line.start, line.tab};
}

// From the start of the room's first line to the end of the last line that sets a field of it;
// nothing for a room no line defines.
inline std::optional<std::pair<std::size_t, std::size_t>> roomSpan(const ZoneDocument& document,
                                                                   int32_t room) {
  const auto first = document.firstLineOf(room);
  if (!first) return std::nullopt;
  const std::vector<std::size_t> lines = document.linesOf(room);
  const LineParts& opening = document.lines()[*first];
  const LineParts& last = document.lines()[lines.empty() ? *first : lines.back()];
  return std::make_pair(opening.start, std::max(last.end, opening.end));
}

// "12 Mill Street", as the outline names a room.
inline std::string roomLabel(const ZoneDocument& document, int32_t room) {
  return std::to_string(room) + " " + document.roomName(room);
}

// The room whose run of lines `line` belongs to: its digits' room, room 0 for a room key
// without digits; none for a line that names no room (the zone number, a blank or a comment).
inline std::optional<int32_t> roomOfLine(const LineParts& line) {
  if (line.digitsEnd > line.start) return line.room;
  if (line.key != nullptr) return 0;
  return std::nullopt;
}

// The zone map in DOT.
#include "zonecheck/zone_map.h"

#include <algorithm>
#include <string_view>

#include "zone/room_table.h"

namespace {

// Indexed by Direction.
constexpr std::string_view WORDS[DIRECTION_COUNT] = {"north", "east", "south",
                                                     "west",  "up",   "down"};
constexpr int OPPOSITE[DIRECTION_COUNT] = {2, 3, 0, 1, 5, 4};
// Where an exit leaves its room's box, and where it enters the next one.
constexpr std::string_view TAIL_PORT[DIRECTION_COUNT] = {"n", "", "s", "", "ne", "sw"};
constexpr std::string_view HEAD_PORT[DIRECTION_COUNT] = {"s", "", "n", "", "sw", "ne"};

// A DOT string: quotes and backslashes escaped, LF as a line break, other control bytes dropped,
// bytes above 127 taken as Latin-1 and written as UTF-8, which DOT requires.
std::string dotText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte >= 0x80) {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    } else if (byte >= 0x20 && byte != 0x7F) {
      out += c;
    }
  }
  return out + "\"";
}

std::string place(int32_t room) {
  return "[" + std::to_string(zoneNumber) + ":" + std::to_string(room) + "]";
}

bool isUpOrDown(int d) { return d == 4 || d == 5; }
bool isEastOrWest(int d) { return d == 1 || d == 3; }
// East, south and down are drawn as they point; north, west and up are drawn reversed, so that
// north and up come out above and west to the left.
bool isDrawnForward(int d) { return d == 1 || d == 2 || d == 5; }

// The label and style of one exit, or of a two-way pair.
std::string edgeAttributes(const Room& room, int d, bool twoWay, const Room* back) {
  std::string label(WORDS[d]);
  if (twoWay) {
    const int first = std::min(d, OPPOSITE[d]);
    label = std::string(WORDS[first]) + " / " + std::string(WORDS[OPPOSITE[first]]);
  }
  const DirectionFields& fields = DIRECTIONS[d];
  std::string door;
  if (room.*fields.doorExists) door = room.*fields.doorName;
  if (back != nullptr && back->*DIRECTIONS[OPPOSITE[d]].doorExists && door.empty())
    door = back->*DIRECTIONS[OPPOSITE[d]].doorName;
  const bool hasDoor =
      room.*fields.doorExists || (back != nullptr && back->*DIRECTIONS[OPPOSITE[d]].doorExists);
  if (hasDoor) label += door.empty() ? " (door)" : ": " + door;
  std::string attributes = "label=" + dotText(label);
  if (twoWay) attributes += ", dir=both";
  if (hasDoor) attributes += ", style=dashed";
  if (isUpOrDown(d)) attributes += ", color=\"#6a3d9a\", fontcolor=\"#6a3d9a\"";
  return attributes;
}

}  // namespace

void writeZoneMap(std::ostream& out, const ZoneCheck& check, const std::string& title) {
  out << "digraph zone {\n"
      << "  graph [label=" << dotText(title) << ", labelloc=t, fontname=\"Helvetica\", "
      << "fontsize=16, nodesep=0.5, ranksep=0.6];\n"
      << "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#f3efe0\", "
      << "fontname=\"Helvetica\", fontsize=11];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=9, color=\"#3b3b3b\", fontcolor=\"#3b3b3b\"];\n";
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!check.defined[r]) continue;
    out << "  r" << r << " [label=" << dotText(rooms[r].name + "\n" + place(r)) << "];\n";
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!check.defined[r]) continue;
    const Room& room = rooms[r];
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const int32_t target = room.*DIRECTIONS[d].exit;
      if (target == NO_EXIT) continue;
      if (!isValidRoom(target) || !check.defined[target]) {
        const std::string broken = "broken_" + std::to_string(r) + "_" + std::string(WORDS[d]);
        const std::string text = isValidRoom(target)
                                     ? "***FREE***\n" + place(target)
                                     : "room " + std::to_string(target) + "\noutside 0 to 199";
        out << "  " << broken << " [label=" << dotText(text)
            << ", shape=octagon, style=filled, fillcolor=\"#fde0dd\", color=red, "
               "fontcolor=red];\n"
            << "  r" << r << " -> " << broken << " [label=" << dotText(WORDS[d])
            << ", color=red, fontcolor=red];\n";
        continue;
      }
      const Room& other = rooms[target];
      const bool twoWay = other.*DIRECTIONS[OPPOSITE[d]].exit == r;
      const bool forward = isDrawnForward(d);
      // A two-way pair is one edge, drawn from its end that points east, south or down.
      if (twoWay && !forward && target != r) continue;
      const int32_t from = forward ? r : target;
      const int32_t to = forward ? target : r;
      if (isEastOrWest(d)) out << "  {rank=same; r" << from << "; r" << to << ";}\n";
      out << "  r" << from << " -> r" << to << " ["
          << edgeAttributes(room, d, twoWay, twoWay ? &other : nullptr);
      if (!forward && !twoWay) out << ", dir=back";
      // East and west lie in one rank and need no ports; ports there would hide an arrowhead.
      if (!isEastOrWest(d)) {
        out << ", tailport=" << (forward ? TAIL_PORT[d] : HEAD_PORT[d])
            << ", headport=" << (forward ? HEAD_PORT[d] : TAIL_PORT[d]);
      }
      out << "];\n";
    }
  }
  out << "}\n";
}

// The zone map in DOT.
#include "zonecheck/zone_map.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "zone/directions.h"
#include "zone/room_table.h"
#include "zonecheck/display_text.h"

namespace {

// Where an exit leaves its room's box, and where it enters the next one.
constexpr std::string_view TAIL_PORT[DIRECTION_COUNT] = {"n", "", "s", "", "ne", "sw"};
constexpr std::string_view HEAD_PORT[DIRECTION_COUNT] = {"s", "", "n", "", "sw", "ne"};

// A DOT string: the text as UTF-8, which DOT requires, with control bytes dropped, quotes and
// backslashes escaped, and LF as a line break.
std::string dotText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t start = 0;;) {
    const std::size_t lf = text.find('\n', start);
    for (const char c : displayText(text.substr(start, lf - start), Controls::Drop)) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    if (lf == std::string_view::npos) break;
    out += "\\n";
    start = lf + 1;
  }
  return out + "\"";
}

std::string place(int32_t room) {
  return "[" + std::to_string(zoneNumber) + ":" + std::to_string(room) + "]";
}

int opposite(int d) { return static_cast<int>(DIRECTIONS[d].opposite); }
bool isUpOrDown(int d) { return isVertical(DIRECTIONS[d]); }
bool isEastOrWest(int d) { return DIRECTIONS[d].dx != 0; }
// East, south and down are drawn as they point; north, west and up are drawn reversed, so that
// north and up come out above and west to the left.
bool isDrawnForward(int d) {
  return DIRECTIONS[d].dx > 0 || DIRECTIONS[d].dy < 0 || DIRECTIONS[d].dlevel < 0;
}

// The label and style of one exit, or of a two-way pair.
std::string edgeAttributes(const Room& room, int d, bool twoWay, const Room* back) {
  std::string label(DIRECTIONS[d].word);
  if (twoWay) {
    const int first = std::min(d, opposite(d));
    label =
        std::string(DIRECTIONS[first].word) + " / " + std::string(DIRECTIONS[opposite(first)].word);
  }
  const DirectionInfo& fields = DIRECTIONS[d];
  std::string door;
  if (room.*fields.doorExists) door = room.*fields.doorName;
  const DirectionInfo& backFields = oppositeOf(fields);
  if (back != nullptr && back->*backFields.doorExists && door.empty())
    door = back->*backFields.doorName;
  const bool hasDoor = room.*fields.doorExists || (back != nullptr && back->*backFields.doorExists);
  if (hasDoor) label += door.empty() ? " (door)" : ": " + door;
  std::string attributes = "label=" + dotText(label);
  if (twoWay) attributes += ", dir=both";
  if (hasDoor) attributes += ", style=dashed";
  if (isUpOrDown(d)) attributes += ", color=\"#6a3d9a\", fontcolor=\"#6a3d9a\"";
  return attributes;
}

// One drawn exit, or one two-way pair.
struct MapEdge {
  int32_t room;    // the room whose exit this is
  int32_t target;  // where it leads
  int d;           // its direction
  bool twoWay;

  bool forward() const { return isDrawnForward(d); }
  // The edge as drawn runs from the room above or to the left.
  int32_t from() const { return forward() ? room : target; }
  int32_t to() const { return forward() ? target : room; }
};

int32_t findRow(std::vector<int32_t>& row, int32_t room) {
  while (row[static_cast<std::size_t>(room)] != room) room = row[static_cast<std::size_t>(room)];
  return room;
}

// Rooms joined east-west go into one row, each row a rank of its own, when the rows can be
// stacked by the other exits without a contradiction; otherwise DOT ranks the rooms freely, as
// forcing contradictory rows breaks its layout. Gives the rows of two rooms or more.
std::vector<std::vector<int32_t>> rowsToAlign(const std::vector<MapEdge>& edges) {
  std::vector<int32_t> row(MAX_ROOMS);
  for (int32_t r = 0; r < MAX_ROOMS; ++r) row[static_cast<std::size_t>(r)] = r;
  for (const MapEdge& edge : edges) {
    if (isEastOrWest(edge.d))
      row[static_cast<std::size_t>(findRow(row, edge.from()))] = findRow(row, edge.to());
  }
  // The other exits must stack the rows without a cycle: a depth-first search for one.
  std::vector<std::vector<int32_t>> below(MAX_ROOMS);
  for (const MapEdge& edge : edges) {
    if (isEastOrWest(edge.d)) continue;
    const int32_t upper = findRow(row, edge.from()), lower = findRow(row, edge.to());
    if (upper == lower) return {};
    below[static_cast<std::size_t>(upper)].push_back(lower);
  }
  enum Mark { Unseen, Open, Done };
  std::vector<Mark> mark(MAX_ROOMS, Unseen);
  for (int32_t start = 0; start < MAX_ROOMS; ++start) {
    if (mark[static_cast<std::size_t>(start)] != Unseen) continue;
    std::vector<std::pair<int32_t, std::size_t>> path = {{start, 0}};
    mark[static_cast<std::size_t>(start)] = Open;
    while (!path.empty()) {
      auto& [at, next] = path.back();
      const auto& children = below[static_cast<std::size_t>(at)];
      if (next == children.size()) {
        mark[static_cast<std::size_t>(at)] = Done;
        path.pop_back();
        continue;
      }
      const int32_t child = children[next++];
      if (mark[static_cast<std::size_t>(child)] == Open) return {};
      if (mark[static_cast<std::size_t>(child)] == Unseen) {
        mark[static_cast<std::size_t>(child)] = Open;
        path.push_back({child, 0});
      }
    }
  }
  std::vector<std::vector<int32_t>> members(MAX_ROOMS);
  for (const MapEdge& edge : edges) {
    for (const int32_t room : {edge.from(), edge.to()}) {
      auto& group = members[static_cast<std::size_t>(findRow(row, room))];
      if (std::find(group.begin(), group.end(), room) == group.end()) group.push_back(room);
    }
  }
  std::vector<std::vector<int32_t>> rows;
  for (auto& group : members)
    if (group.size() > 1) rows.push_back(std::move(group));
  return rows;
}

}  // namespace

void writeZoneMap(std::ostream& out, const ZoneCheck& check, const std::string& title) {
  out << "digraph zone {\n"
      << "  graph [label=" << dotText(title) << ", labelloc=t, fontname=\"Helvetica\", "
      << "fontsize=16, nodesep=0.5, ranksep=0.6];\n"
      << "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#f3efe0\", "
      << "fontname=\"Helvetica\", fontsize=11];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=9, color=\"#3b3b3b\", fontcolor=\"#3b3b3b\"];\n";
  std::vector<MapEdge> edges;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!check.defined[r]) continue;
    out << "  r" << r << " [label=" << dotText(rooms[r].name + "\n" + place(r)) << "];\n";
    const Room& room = rooms[r];
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const int32_t target = room.*DIRECTIONS[d].exit;
      if (target == NO_EXIT) continue;
      if (!isValidRoom(target) || !check.defined[target]) {
        const std::string broken =
            "broken_" + std::to_string(r) + "_" + std::string(DIRECTIONS[d].word);
        const std::string text = isValidRoom(target)
                                     ? FREE_ROOM_NAME + ("\n" + place(target))
                                     : "room " + std::to_string(target) + "\noutside 0 to 199";
        out << "  " << broken << " [label=" << dotText(text)
            << ", shape=octagon, style=filled, fillcolor=\"#fde0dd\", color=red, "
               "fontcolor=red];\n"
            << "  r" << r << " -> " << broken << " [label=" << dotText(DIRECTIONS[d].word)
            << ", color=red, fontcolor=red];\n";
        continue;
      }
      const bool twoWay = rooms[target].*oppositeOf(DIRECTIONS[d]).exit == r;
      // A two-way pair is one edge, drawn from its end that points east, south or down.
      if (twoWay && !isDrawnForward(d) && target != r) continue;
      edges.push_back({r, target, d, twoWay});
    }
  }
  for (const auto& row : rowsToAlign(edges)) {
    out << "  {rank=same;";
    for (const int32_t room : row) out << " r" << room << ";";
    out << "}\n";
  }
  for (const MapEdge& edge : edges) {
    const bool forward = edge.forward();
    out << "  r" << edge.from() << " -> r" << edge.to() << " ["
        << edgeAttributes(rooms[edge.room], edge.d, edge.twoWay,
                          edge.twoWay ? &rooms[edge.target] : nullptr);
    if (!forward && !edge.twoWay) out << ", dir=back";
    // East and west need no ports; ports there would hide an arrowhead.
    if (!isEastOrWest(edge.d)) {
      out << ", tailport=" << (forward ? TAIL_PORT[edge.d] : HEAD_PORT[edge.d])
          << ", headport=" << (forward ? HEAD_PORT[edge.d] : TAIL_PORT[edge.d]);
    }
    out << "];\n";
  }
  out << "}\n";
}

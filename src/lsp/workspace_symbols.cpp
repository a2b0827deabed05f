// Finding rooms across the workspace.
#include "lsp/workspace_symbols.h"

#include <algorithm>
#include <set>
#include <vector>

#include "lsp/file_uri.h"
#include "lsp/room_places.h"
#include "zone/ascii_case.h"

namespace {

// A room that matches, its Json made only for those kept.
struct Found {
  // The grade from matchOf(), lower being better; rooms graded -1 are never put here.
  int match;
  // The pointers own nothing: they lead into the index, the map of open documents or `held`, and
  // last no longer than the call that gathers them.
  const std::string* name;
  const std::string* container;
  const std::string* uri;
  Position start, end;
};

}  // namespace

// The tests run from the best grade to the worst, so the first that holds is the answer. For "1
// fish market", "1" gives 0, "1 f" gives 1, "market" gives 2 and "fmk" gives 3.
int matchOf(std::string_view label, std::string_view query) {
  if (query.empty()) return 2;
  const std::size_t blank = label.find(' ');
  // Without a blank, find() gives npos and the whole label is compared. Comparing the whole first
  // word puts room 1 before room 12 for the query "1", as "12" only starts with it.
  if (label.substr(0, blank) == query) return 0;
  const std::size_t at = label.find(query);
  if (at == 0) return 1;
  if (at != std::string_view::npos) return 2;
  std::size_t next = 0;
  for (const char c : label)
    if (next < query.size() && c == query[next]) ++next;
  return next == query.size() ? 3 : -1;
}

Json workspaceSymbols(const ZoneIndex& index,
                      const std::map<std::string, std::unique_ptr<ZoneDocument>>& open,
                      PositionEncoding encoding, std::string_view typed) {
  const std::string query = asciiLowered(typed);
  std::vector<Found> found;
  // Each string has its own allocation because `found` keeps pointers to them: the vector may move
  // its elements as it grows, but the strings stay where they are.
  std::vector<std::unique_ptr<std::string>> held;  // the open documents' texts that `found` names
  const auto hold = [&](std::string text) {
    held.push_back(std::make_unique<std::string>(std::move(text)));
    return held.back().get();
  };
  // The open documents first, as the editor holds them; their files on disk are passed over.
  std::set<std::string> openPaths;
  for (const auto& [uri, document] : open) {
    const std::string path = pathOfFileUri(uri);
    if (!path.empty()) openPaths.insert(path);
    const auto indexed = index.files().find(path);
    const std::string* container =
        indexed != index.files().end() ? &indexed->second.shown : hold(fileNameOfUri(uri));
    for (int32_t room = 0; room < MAX_ROOMS; ++room) {
      const auto first = document->firstLineOf(room);
      if (!first) continue;
      std::string label = roomLabel(*document, room);
      const int match = matchOf(asciiLowered(label), query);
      if (match < 0) continue;
      // firstLineOf() gives only indexes that lines() has, so this needs no check of its own.
      const auto [from, to] = roomNamePlace(document->lines()[*first]);
      found.push_back({match, hold(std::move(label)), container, &uri,
                       document->text().positionOf(from, encoding),
                       document->text().positionOf(to, encoding)});
    }
  }
  for (const auto& [path, file] : index.files()) {
    if (openPaths.count(path) != 0) continue;
    for (const IndexedRoom& room : file.rooms) {
      const int match = matchOf(room.lowered, query);
      if (match < 0) continue;
      found.push_back(
          {match, &room.label, &file.shown, &file.uri, {room.line, 0}, {room.line, room.end}});
    }
  }
  // The sort is stable, so rooms of one grade keep the order they were gathered in: open documents
  // before indexed files.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.match < b.match; });
  // Cut only after the sort, so that the worst matches are the ones dropped.
  if (found.size() > MOST_SYMBOLS) found.resize(MOST_SYMBOLS);
  Json symbols = Json::array();
  const auto position = [](const Position& p) {
    return Json{{"line", p.line}, {"character", p.character}};
  };
  for (const Found& f : found) {
    symbols.push_back(
        {{"name", *f.name},
         {"kind", ROOM_SYMBOL_KIND},
         {"containerName", *f.container},
         {"location",
          {{"uri", *f.uri}, {"range", {{"start", position(f.start)}, {"end", position(f.end)}}}}}});
  }
  return symbols;
}

// Workspace symbols: the rooms of every zone file in the workspace's folders, found by number
// or name ("fish market" finds "1 Fish Market" in harbour/zone.txt).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lsp/protocol.h"
#include "lsp/zone_index.h"

// How well `label` (lower case) answers `query` (lower case): 0 for the room's own number, 1
// for a label that starts with the query, 2 for one that holds it, 3 for one that holds its
// characters in order; -1 for none.
int matchOf(std::string_view label, std::string_view query);

// The SymbolInformation of every room that matches `query`, the best matches first, at most
// MOST_SYMBOLS: the rooms of the open documents as the editor holds them, and the indexed rooms
// of every other file.
constexpr std::size_t MOST_SYMBOLS = 1000;
Json workspaceSymbols(const ZoneIndex& index,
                      const std::map<std::string, std::unique_ptr<ZoneDocument>>& open,
                      PositionEncoding encoding, std::string_view query);

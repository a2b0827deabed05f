// Code lenses: above each room's first line, how many exits lead there and how far it lies
// from room 0; a click lists those exits.
#pragma once

#include "lsp/protocol.h"

// The command a lens runs: VS Code's own command that shows a list of locations, with its
// arguments as the protocol spells them (the document's URI, the room's place, the exits'
// Locations). A client turns them into its own types (the VS Code extension's middleware), or
// runs a handler of its own by that name (Neovim's vim.lsp.commands).
inline constexpr char SHOW_REFERENCES_COMMAND[] = "editor.action.showReferences";

// One CodeLens per defined room, in the order the rooms begin: "3 exits lead here · 4 steps
// from room 0".
Json codeLenses(const Locator& at);

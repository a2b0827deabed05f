// Shortened command words: "n" for "north", "ex" for "exits", "/g" for "/goto".
#pragma once

#include <string>
#include <string_view>

// The words that may be shortened. Their order decides between words that share a beginning:
// "e" is "east", not "exits" or "examine".
constexpr std::string_view COMMAND_WORDS[] = {
    "quit",  "north",   "east", "south", "west",   "up",    "down",   "look",
    "exits", "examine", "info", "score", "status", "/goto", "change",
};

// The first entry of COMMAND_WORDS that the word is a leading part of, or the word itself.
// A word may run one NUL past the entry's text, as the game compared C strings.
std::string expandCommandWord(std::string word);

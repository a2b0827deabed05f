// Shortened command words: "n" for "north", "ex" for "exits", "/g" for "/goto".
#pragma once

#include <string_view>

#include "zone/directions.h"

// The words that may be shortened. Their order decides between words that share a beginning:
// "e" is "east", not "exits" or "examine".
constexpr std::string_view COMMAND_WORDS[] = {
    "quit",
    directionInfo(Direction::North).word,
    directionInfo(Direction::East).word,
    directionInfo(Direction::South).word,
    directionInfo(Direction::West).word,
    directionInfo(Direction::Up).word,
    directionInfo(Direction::Down).word,
    "look",
    "exits",
    "examine",
    "info",
    "score",
    "status",
    "/goto",
    "change",
};

// The first entry of COMMAND_WORDS that the word is a leading part of, or the word itself:
// a view of the table or of `word`, never a copy. A word may run one NUL past the entry's
// text, as the game compared C strings.
std::string_view expandCommandWord(std::string_view word);

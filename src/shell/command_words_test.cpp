/*
 * Checks expandCommandWord against a table of typed words and the words they must become. The rows
 * follow the order of COMMAND_WORDS: "s" gives "south" because that entry stands before "score"
 * and "status", and a second letter is needed to reach those two. Words that match no entry must
 * come back unchanged.
 */
#include "shell/command_words.h"

#include <gtest/gtest.h>

TEST(ExpandCommandWord, TakesTheFirstEntryThatBeginsWithTheWord) {
  // The rows with a NUL give std::string an explicit length, as a plain literal would end at the
  // NUL. "up" plus one NUL has three characters, the longest match allowed for that entry; a
  // fourth makes the word too long.
  const struct {
    std::string typed, expected;
  } cases[] = {
      {"q", "quit"},
      {"qu", "quit"},
      {"qui", "quit"},
      {"quit", "quit"},
      {"n", "north"},
      {"nort", "north"},
      {"north", "north"},
      {"e", "east"},
      {"ea", "east"},
      {"east", "east"},
      {"ex", "exits"},
      {"exit", "exits"},
      {"exits", "exits"},
      {"exa", "examine"},
      {"examine", "examine"},
      {"s", "south"},
      {"sou", "south"},
      {"sc", "score"},
      {"score", "score"},
      {"st", "status"},
      {"stat", "status"},
      {"status", "status"},
      {"w", "west"},
      {"we", "west"},
      {"u", "up"},
      {"up", "up"},
      {"d", "down"},
      {"do", "down"},
      {"l", "look"},
      {"lo", "look"},
      {"i", "info"},
      {"inf", "info"},
      {"/", "/goto"},
      {"/g", "/goto"},
      {"/goto", "/goto"},
      {"c", "change"},
      {"ch", "change"},
      {"change", "change"},
      // Not in the table, so only typed in full.
      {"load", "load"},
      {"loa", "loa"},
      {"who", "who"},
      {"wh", "wh"},
      {"where", "where"},
      {"help", "help"},
      {"h", "h"},
      {"x", "x"},
      // Case counts, and a longer word matches nothing.
      {"North", "North"},
      {"QUIT", "QUIT"},
      {"Look", "Look"},
      {"quits", "quits"},
      {"inform", "inform"},
      {"ups", "ups"},
      {" n", " n"},
      {"", ""},
      // The entry's text plus one NUL still matches; anything after that NUL does not.
      {std::string("up\0", 3), "up"},
      {std::string("up\0x", 4), std::string("up\0x", 4)},
      {std::string("\0", 1), std::string("\0", 1)},
  };
  // The result may be a view of c.typed, which lives in the table and so outlasts the comparison.
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, expandCommandWord(c.typed)) << "typed: \"" << c.typed << '"';
}

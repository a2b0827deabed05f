// Command word expansion.
#include "shell/command_words.h"

namespace {

// True when `word` matches `entry` followed by one NUL, character by character.
bool isLeadingPart(std::string_view word, std::string_view entry) {
  if (word.size() > entry.size() + 1) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char expected = i < entry.size() ? entry[i] : '\0';
    if (word[i] != expected) return false;
  }
  return true;
}

}  // namespace

std::string_view expandCommandWord(std::string_view word) {
  if (word.empty()) return word;
  for (std::string_view entry : COMMAND_WORDS) {
    if (isLeadingPart(word, entry)) return entry;
  }
  return word;
}

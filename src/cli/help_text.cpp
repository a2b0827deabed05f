// Help lists.
#include "cli/help_text.h"

// Builds the entry in one string: pads the term to the column, then adds the text word by word,
// measuring each line from lineStart, the index where the current line begins.
std::string helpEntry(std::string_view term, std::string_view text, std::size_t column) {
  std::string entry = "  " + std::string(term);
  // At least two blanks between a term and its text.
  if (entry.size() + 2 > column) entry += "\n" + std::string(column, ' ');
  std::size_t lineStart = entry.rfind('\n') + 1;  // npos + 1 is 0
  entry.resize(lineStart + column, ' ');
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // A line's first word is never moved down, so a word too wide for the line stays whole and
    // passes HELP_WIDTH.
    if (lineHasWord && entry.size() + 1 + word.size() > lineStart + HELP_WIDTH) {
      entry += "\n";
      lineStart = entry.size();
      entry.append(column + 2, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) entry += ' ';
    entry += word;
    lineHasWord = true;
    at = end + 1;
  }
  return entry + "\n";
}

// The line editor's keys, history and row.
#include "platform/line_editor.h"

#include "platform/key_press.h"

namespace {

// Turns key presses into edits of one line and draws the part of it that fits one terminal row.
// The caller passes each key's bytes to press(), then writes out what render() returns; render()
// also adjusts the scroll and uses up a pending screen clear. Positions are byte offsets, moved by
// whole characters that firstKeyPress() measures. The history belongs to the caller and outlives
// the editor, so a line entered here can be recalled in a later one.
constexpr char ESC = '\x1b';
// Ctrl-L, and what it writes first: the cursor home, then the screen erased.
constexpr int CLEAR_SCREEN_KEY = 0x0c;
constexpr const char* CLEAR_SCREEN = "\x1b[H\x1b[2J";

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// browsing_ equal to the history's size stands for the line being typed, not for an entry.
LineEditor::LineEditor(std::vector<std::string>& history, EditingKeys keys)
    : history_(history), keys_(keys), browsing_(history.size()) {}

std::size_t LineEditor::nextStart(std::size_t at) const {
  if (at >= line_.size()) return line_.size();
  // A UTF-8 character is one key's worth of bytes; any other byte stands alone.
  const KeyPressBytes character = firstKeyPress(std::string_view(line_).substr(at));
  const unsigned char lead = static_cast<unsigned char>(line_[at]);
  // An ESC held in the line counts as one byte; firstKeyPress() would take a whole escape sequence
  // with it.
  return at + (lead == static_cast<unsigned char>(ESC) ? 1 : character.length);
}

// Walks from the line's start, so that stray continuation bytes split just as nextStart() splits
// them. In "aé" (3 bytes), 3 gives 1.
std::size_t LineEditor::previousStart(std::size_t at) const {
  std::size_t start = 0;
  for (std::size_t next = 0; (next = nextStart(start)) < at;) start = next;
  return at == 0 ? 0 : start;
}

std::size_t LineEditor::columnsBetween(std::size_t from, std::size_t to) const {
  std::size_t columns = 0;
  for (std::size_t at = from; at < to; at = nextStart(at))
    columns += isControl(static_cast<unsigned char>(line_[at])) ? 2 : 1;
  return columns;
}

// Passes the blanks next to the cursor, then the word: in "ab cd" and two blanks, 7 gives 3.
std::size_t LineEditor::wordStartBefore(std::size_t at) const {
  while (at > 0 && isBlank(line_[at - 1])) --at;
  while (at > 0 && !isBlank(line_[at - 1])) --at;
  return at;
}

std::size_t LineEditor::wordEndAfter(std::size_t at) const {
  while (at < line_.size() && isBlank(line_[at])) ++at;
  while (at < line_.size() && !isBlank(line_[at])) ++at;
  return at;
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  line_.erase(from, to - from);
  cursor_ = from;
}

void LineEditor::insert(std::string_view bytes) {
  line_.insert(cursor_, bytes);
  cursor_ += bytes.size();
}

// The draft is saved only on leaving the typed line; moving between entries must not overwrite it.
// Changes made to a recalled entry are lost on moving on.
void LineEditor::recall(std::size_t entry) {
  if (browsing_ == history_.size()) draft_ = line_;
  browsing_ = entry;
  line_ = browsing_ == history_.size() ? draft_ : history_[browsing_];
  cursor_ = line_.size();
  scroll_ = 0;
}

LineEditor::Outcome LineEditor::pressSequence(std::string_view key) {
  // ESC [ or ESC O, any parameters, and the final byte; Ctrl (5) or Alt (3) as a modifier.
  const char final = key.back();
  // Needs at least 3 bytes, which press() checks: ESC [ 1 ; 5 C gives "1;5", and ESC [ A gives
  // nothing.
  const std::string_view parameters = key.substr(2, key.size() - 3);
  const bool byWord = parameters == "1;5" || parameters == "1;3";
  if (parameters.empty() || byWord) {
    switch (final) {
      case 'A':
        if (!byWord && browsing_ > 0) recall(browsing_ - 1);
        return Outcome::Editing;
      case 'B':
        if (!byWord && browsing_ < history_.size()) recall(browsing_ + 1);
        return Outcome::Editing;
      case 'C':
        cursor_ = byWord ? wordEndAfter(cursor_) : nextStart(cursor_);
        return Outcome::Editing;
      case 'D':
        cursor_ = byWord ? wordStartBefore(cursor_) : previousStart(cursor_);
        return Outcome::Editing;
      case 'H':
        cursor_ = 0;
        return Outcome::Editing;
      case 'F':
        cursor_ = line_.size();
        return Outcome::Editing;
      default:
        return Outcome::Editing;
    }
  }
  if (key[1] == '[' && final == '~') {
    if (parameters == "1" || parameters == "7") cursor_ = 0;
    if (parameters == "4" || parameters == "8") cursor_ = line_.size();
    if (parameters == "3" && cursor_ < line_.size()) erase(cursor_, nextStart(cursor_));
  }
  return Outcome::Editing;
}

LineEditor::Outcome LineEditor::press(std::string_view key) {
  if (key.empty()) return Outcome::Editing;
  if (literalNext_) {
    literalNext_ = false;
    // The key goes in whole, so an arrow key pressed here types its escape sequence.
    insert(key);
    return Outcome::Editing;
  }
  // Unsigned, so it runs from 0 to 255 and cannot match the -1 of a key that is turned off.
  const int first = static_cast<unsigned char>(key[0]);
  if (key.size() == 1) {
    if (first == '\r' || first == '\n') {
      // Empty lines and a repeat of the latest entry are not kept; a full history drops its oldest
      // line.
      if (!line_.empty() && (history_.empty() || history_.back() != line_)) {
        if (history_.size() == HISTORY_SIZE) history_.erase(history_.begin());
        history_.push_back(line_);
      }
      return Outcome::Entered;
    }
    if (first == keys_.endOfFile) {
      if (line_.empty()) return Outcome::EndOfInput;
      if (cursor_ < line_.size()) erase(cursor_, nextStart(cursor_));
      return Outcome::Editing;
    }
    if (first == keys_.erase || first == 0x7f || first == 0x08) {
      if (cursor_ > 0) erase(previousStart(cursor_), cursor_);
      return Outcome::Editing;
    }
    if (first == keys_.kill) {
      erase(0, cursor_);
      return Outcome::Editing;
    }
    if (first == keys_.wordErase) {
      erase(wordStartBefore(cursor_), cursor_);
      return Outcome::Editing;
    }
    if (first == keys_.literalNext) {
      literalNext_ = true;
      return Outcome::Editing;
    }
    if (first == keys_.reprint) return Outcome::Editing;  // the next render shows it all
    if (first == CLEAR_SCREEN_KEY) {
      clearScreen_ = true;
      return Outcome::Editing;
    }
    if (first == ESC) {  // Esc alone clears the line, as a console does
      erase(0, line_.size());
      return Outcome::Editing;
    }
  }
  if (first == ESC) {
    if (key.size() >= 3 && (key[1] == '[' || key[1] == 'O')) return pressSequence(key);
    return Outcome::Editing;  // Alt and a key
  }
  // Characters come here, and control bytes that no key above claimed, such as a tab.
  insert(key);
  return Outcome::Editing;
}

std::string LineEditor::render(std::size_t columns) {
  // One column stays free for a cursor just past the text: 80 columns leave 79.
  const std::size_t width = columns > 2 ? columns - 1 : 1;
  // Scrolls as little as keeps the cursor in view, where it may stand just past the text;
  // the columns are counted once and changed as the row moves on, for a line may be huge.
  if (cursor_ < scroll_) scroll_ = cursor_;
  // With 100 letters, the cursor at the end and a width of 79, scroll_ moves from 0 to 21.
  for (std::size_t before = columnsBetween(scroll_, cursor_); before > width;) {
    before -= columnsBetween(scroll_, nextStart(scroll_));
    scroll_ = nextStart(scroll_);
  }
  // Back again while the rest of the line leaves room, as after a deletion near its end.
  for (std::size_t rest = columnsBetween(scroll_, line_.size()); scroll_ > 0;) {
    // If that line is then cut to 90 letters, 69 columns are in use, and scroll_ goes back from 21
    // to 11 to fill 79.
    const std::size_t previous = previousStart(scroll_);
    const std::size_t more = columnsBetween(previous, scroll_);
    if (rest + more > width) break;
    rest += more;
    scroll_ = previous;
  }
  std::string shown = clearScreen_ ? std::string(CLEAR_SCREEN) + "\r" : "\r";
  clearScreen_ = false;
  std::size_t used = 0;
  for (std::size_t at = scroll_, next; at < line_.size(); at = next) {
    next = nextStart(at);
    const unsigned char byte = static_cast<unsigned char>(line_[at]);
    const std::size_t cells = isControl(byte) ? 2 : 1;
    if (used + cells > width) break;
    if (isControl(byte)) {
      shown += '^';
      // Flipping this bit gives the usual caret letter: 0x01 shows as ^A, 0x7f as ^?.
      shown += static_cast<char>(byte ^ 0x40);
    } else {
      shown.append(line_, at, next - at);
    }
    used += cells;
  }
  shown += "\x1b[K\r";
  // Counted from the left edge, where the CR put the cursor. Column 0 sends nothing, since
  // terminals take a count of 0 as 1.
  if (const std::size_t column = columnsBetween(scroll_, cursor_); column > 0)
    shown += "\x1b[" + std::to_string(column) + "C";
  return shown;
}

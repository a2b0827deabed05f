// The line editor: what each key press does to the line being typed, the history of this
// run's lines, and how the line is shown on one row of a terminal. Bytes in, bytes out: the
// terminal itself is line_editing's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The terminal's own editing characters, as its settings give them; -1 for one turned off.
struct EditingKeys {
  int erase = 0x7f;        // the character before the cursor (Backspace sends 0x7f or 0x08)
  int kill = 0x15;         // all before the cursor (Ctrl-U)
  int wordErase = 0x17;    // the word before the cursor (Ctrl-W)
  int literalNext = 0x16;  // the next key goes into the line as it is (Ctrl-V)
  int endOfFile = 0x04;    // on an empty line, the end of the input (Ctrl-D)
  int reprint = 0x12;      // shows the line again (Ctrl-R)
};

// The most lines the history keeps; the oldest go first.
constexpr std::size_t HISTORY_SIZE = 1000;

class LineEditor {
 public:
  enum class Outcome {
    Editing,     // the line goes on
    Entered,     // Enter was pressed: line() is the line
    EndOfInput,  // the end-of-file key on an empty line
  };

  // Edits a new, empty line; `history` holds this run's lines, oldest first, and gets the
  // line once it is entered (unless it is empty or the same as the last).
  LineEditor(std::vector<std::string>& history, EditingKeys keys);

  // Applies one key press: its bytes, as firstKeyPress() cuts them. Left, Right, Home, End,
  // Delete, Up and Down come as the escape sequences terminals send; Ctrl with Left or Right
  // moves by a word; a lone Esc clears the line; Ctrl-L clears the screen, as a console does,
  // and the line is drawn again at its top; other escape sequences do nothing. Every other
  // byte, control bytes and bytes that are no UTF-8 included, goes into the line as it is.
  Outcome press(std::string_view key);

  const std::string& line() const { return line_; }
  std::size_t cursor() const { return cursor_; }  // a byte offset into line()

  // What to write to show the line on the terminal row the cursor is on (after Ctrl-L, on a
  // screen cleared first, at its top), from its first column, in `columns` columns (the last stays
  // empty), with the cursor in its place: a line too long for the row scrolls sideways to keep the
  // cursor in view. A control byte shows as ^ and a letter (^I for a TAB), a UTF-8 character as one
  // column.
  std::string render(std::size_t columns);

 private:
  std::size_t nextStart(std::size_t at) const;      // the character after the one at `at`
  std::size_t previousStart(std::size_t at) const;  // the character before `at`
  std::size_t columnsBetween(std::size_t from, std::size_t to) const;
  std::size_t wordStartBefore(std::size_t at) const;
  std::size_t wordEndAfter(std::size_t at) const;
  void erase(std::size_t from, std::size_t to);
  void insert(std::string_view bytes);
  void recall(std::size_t entry);
  Outcome pressSequence(std::string_view key);

  std::vector<std::string>& history_;
  EditingKeys keys_;
  std::string line_;
  std::size_t cursor_ = 0;
  std::size_t scroll_ = 0;    // the first character shown
  std::size_t browsing_;      // the history entry shown; history_.size() for the new line
  std::string draft_;         // the new line, while an older one is shown
  bool literalNext_ = false;  // the next key goes in as it is
  bool clearScreen_ = false;  // Ctrl-L was pressed: the next render clears the screen first
};

// Reading an area file's text the way the servers' own readers take it: letters, numbers,
// words, whole lines and strings ended by '~', each with its line, and the first error that
// stops the reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/area.h"

// The text of an area file with its line ends made LF alone: a CR directly before an LF is
// dropped, and so is one directly after an LF (the LF CR that some servers write); every other
// byte stays. The number of lines does not change.
std::string areaTextOf(std::string_view bytes);

// How a string ends.
enum class StringEnd {
  // CircleMUD's: at the first line whose last byte other than blanks is '~'; the string starts
  // where the reading stands and keeps its leading blanks.
  LineEndingInTilde,
  // The Diku family's (ROM, Merc, Smaug): white space skipped first, then up to the next '~'
  // wherever it stands; what follows the '~' on its line is read next.
  Tilde,
};

class AreaCursor {
 public:
  // Reads `text`, made by areaTextOf(), which must outlive the cursor.
  explicit AreaCursor(std::string_view text) : text_(text) {}

  // The line the reading stands on, from 1.
  int64_t line() const { return line_; }
  bool atEnd() const { return at_ >= text_.size(); }
  // Whether the reading stands at the start of a line.
  bool atLineStart() const { return at_ == 0 || text_[at_ - 1] == '\n'; }

  // Records the first error; gives back false, for `return cursor.fail(...)`.
  bool fail(int64_t line, std::string message);
  bool failed() const { return error_.line != 0; }
  const AreaError& error() const { return error_; }

  // Skips blanks, TABs, line ends and the other white space bytes.
  void skipSpace();
  // The next byte past white space, without taking it; 0 at the end.
  char peekLetter();
  // Takes the next byte past white space; 0 at the end.
  char readLetter();
  // The next word past white space: up to the next white space byte. Empty at the end.
  std::string_view readWord();
  // A number past white space: an optional sign and digits, saturated to 32 bits. Fails with
  // "expected WHAT" when none stands there.
  bool readNumber(int32_t& value, std::string_view what);
  // Room or exit flags past white space, as numbers or as ROM's letters (A to Z, a to ee), joined
  // by '|'; sets `nonZero` when any flag is set. Fails when neither stands there.
  bool readFlags(bool& nonZero, std::string_view what);
  // Whether the reading stands at the end, or before white space.
  bool atWordEnd() const;
  // The rest of the line the reading stands on, without its LF, which it takes.
  std::string_view readLine();
  // A string in the way `end` says, without its '~'. `startLine` is the line its text begins
  // on. Fails at the string's start when the text ends first, or when it runs into a line that
  // begins a room ("#" and a digit) before its '~': what a missing '~' looks like.
  bool readString(StringEnd end, std::string& text, int64_t& startLine, std::string_view what);

  // Moves to the start of the next line that is exactly `word` (after which only blanks may
  // stand), and past it; false when no line is.
  bool skipToLine(std::string_view word);

 private:
  void advance(std::size_t count);

  std::string_view text_;
  std::size_t at_ = 0;
  int64_t line_ = 1;
  AreaError error_;
};

// The vnums of the rooms read so far, for the error on one used twice.
class RoomVnums {
 public:
  // Records `vnum`, whose record begins on `line`; fails on `cursor` when a room has it already,
  // and when it is negative.
  bool add(AreaCursor& cursor, int32_t vnum, int64_t line);

 private:
  std::unordered_map<int32_t, int64_t> lines_;
};

// Fails on `cursor` when the name read from `startLine` runs on into text on a later line: a
// name is one line, so its '~' is missing.
bool checkNameLine(AreaCursor& cursor, const std::string& name, int64_t startLine);

// The lines of a string without their line ends; an LF that ends the string ends no further
// line, so "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> linesOf(std::string_view text);
// The first word of `keywords`, which may be spread over several lines: "" when they hold none.
std::string firstWord(std::string_view keywords);
// `text` on one line: each LF or TAB it holds becomes a blank.
std::string oneLine(std::string_view text);
// The words of a line apart by white space.
std::vector<std::string_view> wordsOf(std::string_view line);
// "'D1'" for the start of the text at `at`, cut at its line's end and shortened, for messages.
std::string foundText(std::string_view rest);

// An open document's text as the editor holds it: its bytes (UTF-8), its lines as the protocol
// counts them, and positions in UTF-16 code units or UTF-8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a position's character counts along its line.
enum class PositionEncoding { Utf16, Utf8 };

// What a CR that stands alone is to the editor: the protocol's line end, or a character within
// its line, as the editors of the Vim and Emacs families hold it whatever the protocol says.
enum class LoneCr { EndsLine, InLine };

struct Position {
  int64_t line = 0;
  int64_t character = 0;
};

// One change of a didChange: the range's text replaced, or (`whole`) all of it.
struct TextChange {
  bool whole = false;
  Position from, to;
  std::string_view text;
};

class TextDocument {
 public:
  explicit TextDocument(std::string text = "", LoneCr loneCr = LoneCr::EndsLine) : loneCr_(loneCr) {
    setText(std::move(text));
  }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Replaces the bytes from `from` to `to` (offsets, `from` <= `to` <= size) with `with`.
  void replace(std::size_t from, std::size_t to, std::string_view with);
  // Applies the changes in order, each at positions in the text the ones before it left; a
  // range whose start lies after its end is passed over. Many changes at once cost about
  // their number and the text's size, not their product.
  void apply(const std::vector<TextChange>& changes, PositionEncoding encoding);

  // The byte offset of `position`. A line past the last is the end of the text; a character
  // past its line's end is that end (the protocol says so); one inside a character that
  // takes two UTF-16 units, or a byte inside a UTF-8 sequence, is that character's start.
  std::size_t offsetOf(Position position, PositionEncoding encoding) const;
  // The position of the byte offset `offset` (clamped to the text).
  Position positionOf(std::size_t offset, PositionEncoding encoding) const;

  // The editor's lines: they end at LF, CR LF and (as the protocol has it) a CR alone.
  int64_t lineCount() const;

 private:
  // The start of line `line`, or npos past the last line.
  std::size_t lineStart(std::size_t line) const;
  // Indexes lines until entry `entry` is known or the text ends.
  void indexTo(std::size_t entry) const;

  LoneCr loneCr_;
  std::string text_;
  // Where lines start, found as positions ask for them: each of the first lines, then every
  // SPARSE_STEP-th, so that a document of millions of short lines is held as little more than
  // its text. Never empty: the first line starts at 0.
  mutable std::vector<std::size_t> starts_;
  mutable bool indexedToEnd_ = false;
  mutable int64_t lineCount_ = 0;  // once indexed to the end
};

// The number of `encoding` units that `bytes` (UTF-8) take. A byte that starts no valid
// sequence counts as one unit.
int64_t unitsOf(std::string_view bytes, PositionEncoding encoding);

// Where the line that starts at `from` in `text` ends, just past its line end, or npos when it
// has none (the last line).
std::size_t nextLineStart(std::string_view text, std::size_t from, LoneCr loneCr);
// How many bytes of `head`, the start of a line with at least its first 4 * character + 8
// bytes (or all of it, with its line end), the position's `character` takes: as offsetOf().
std::size_t offsetInLine(std::string_view head, int64_t character, PositionEncoding encoding,
                         LoneCr loneCr);
// How many bytes of a line's start offsetInLine() needs for `character`.
std::size_t headBytesFor(int64_t character);

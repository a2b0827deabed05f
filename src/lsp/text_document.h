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

class TextDocument {
 public:
  explicit TextDocument(std::string text = "", LoneCr loneCr = LoneCr::EndsLine) : loneCr_(loneCr) {
    setText(std::move(text));
  }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Replaces the bytes from `from` to `to` (offsets, `from` <= `to` <= size) with `with`.
  void replace(std::size_t from, std::size_t to, std::string_view with);

  // The byte offset of `position`. A line past the last is the end of the text; a character
  // past its line's end is that end (the protocol says so); one inside a character that
  // takes two UTF-16 units, or a byte inside a UTF-8 sequence, is that character's start.
  std::size_t offsetOf(Position position, PositionEncoding encoding) const;
  // The position of the byte offset `offset` (clamped to the text).
  Position positionOf(std::size_t offset, PositionEncoding encoding) const;

  // The editor's lines: they end at LF, CR LF and (as the protocol has it) a CR alone.
  int64_t lineCount() const { return static_cast<int64_t>(lineStarts_.size()); }

 private:
  void indexLines(std::size_t from);
  // The end of line `line`, before its line end.
  std::size_t lineEnd(std::size_t line) const;

  LoneCr loneCr_;
  std::string text_;
  std::vector<std::size_t> lineStarts_;  // never empty: the first line starts at 0
};

// The number of `encoding` units that `bytes` (UTF-8) take. A byte that starts no valid
// sequence counts as one unit.
int64_t unitsOf(std::string_view bytes, PositionEncoding encoding);

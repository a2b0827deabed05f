// An open zone file: its text, what zonecheck makes of it, and where each line's parts stand,
// so that a position can be read as a room, a key or an exit's value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/text_document.h"
#include "lsp/zone_analysis.h"
#include "zone/room_keys.h"
#include "zone/zone_format.h"

// One line as the emulator splits it, by byte offsets into the document.
struct LineParts {
  std::size_t start = 0;         // its first byte
  std::size_t end = 0;           // past its last byte, before the LF (and a CR before the LF)
  std::size_t digitsEnd = 0;     // past the room digits (start when there are none)
  std::size_t tab = 0;           // the first TAB, or `end` when there is none
  int32_t room = 0;              // the room digits' value, 0 without digits
  const RoomKey* key = nullptr;  // the room key it names, or null
  bool zoneNumber = false;       // a ZoneNumber line
  bool read = false;             // within the lines the emulator reads, and for a room it keeps
  bool applies = false;          // read, a room key, and a door flag only when exactly "True"

  bool hasTab() const { return tab < end; }
  std::size_t valueStart() const { return hasTab() ? tab + 1 : end; }
  bool isExit() const { return key != nullptr && key->kind == KeyKind::Integer && exitOf(key); }
  // The direction whose exit the key sets, or null.
  static const DirectionInfo* exitOf(const RoomKey* key);
};

// What stands at a position.
struct Spot {
  enum Kind {
    Nothing,
    RoomDigits,  // the room digits of a line: `room`
    Key,         // a line's key: `line`
    ExitValue,   // the value of an exit line: the room it leads to in `room`
  } kind = Nothing;
  std::size_t line = 0;  // index into lines()
  int32_t room = 0;
  std::size_t from = 0, to = 0;  // the byte range of what stands there
};

class ZoneDocument {
 public:
  ZoneDocument(std::string uri, int64_t version, std::string text,
               LoneCr loneCr = LoneCr::EndsLine);

  const std::string& uri() const { return uri_; }
  int64_t version() const { return version_; }
  const TextDocument& text() const { return text_; }
  // What a lone CR is to the editor that holds the text.
  LoneCr loneCr() const { return loneCr_; }
  const Analysis& analysis() const { return analysis_; }
  // The lines the emulator reads and the first it does not: the first MAX_ZONE_LINES + 1.
  // Past them a document is held as text alone, so that millions of lines cost their bytes.
  const std::vector<LineParts>& lines() const { return lines_; }
  // Where line `index` (from 0) of any in the text starts and ends (before its LF, and a CR
  // before that); the text's end for a line past the last.
  std::pair<std::size_t, std::size_t> lineSpan(std::size_t index) const;

  // Takes an edit; then reanalyse() brings the rest up to date.
  TextDocument& editText() { return text_; }
  void setVersion(int64_t version) { version_ = version; }
  // Checks the text again and splits its lines.
  void reanalyse();

  // The line (index into lines()) that holds the byte `offset`, or lines().size() for the
  // text after the last LF.
  std::size_t lineAt(std::size_t offset) const;
  // What stands at `offset`; an offset just past a part still names it, as editors put the
  // cursor there after typing.
  Spot spotAt(std::size_t offset) const;

  // The bytes of a line's parts.
  std::string_view bytes(std::size_t from, std::size_t to) const {
    return std::string_view(text_.text()).substr(from, to - from);
  }
  std::string_view value(const LineParts& line) const { return bytes(line.valueStart(), line.end); }
  // Where the number in an exit's value stands: its sign and digits after blanks.
  std::pair<std::size_t, std::size_t> numberIn(const LineParts& line) const;

  // Whether the room is defined, and the index of its first line.
  bool defined(int32_t room) const { return isValidRoom(room) && analysis_.defined[room]; }
  std::optional<std::size_t> firstLineOf(int32_t room) const;
  // The lines that set fields of `room`, in order.
  std::vector<std::size_t> linesOf(int32_t room) const;
  // The exit lines the emulator reads whose value leads to `room`.
  std::vector<std::size_t> exitsInto(int32_t room) const;
  // The room's name as the outline and the hints show it: UTF-8.
  std::string roomName(int32_t room) const;

 private:
  std::string uri_;
  int64_t version_;
  LoneCr loneCr_;
  TextDocument text_;
  Analysis analysis_;
  std::vector<LineParts> lines_;
  // The start of every PAST_STEP-th line past lines(), found as notes ask for them.
  mutable std::vector<std::size_t> pastStarts_;
};

// The first `most` lines of `text` as the emulator takes them, split; a line of a room at or
// past `lineCount` or past line 1000 is not `read`.
std::vector<LineParts> splitLines(std::string_view text, int64_t lineCount,
                                  std::size_t most = MAX_ZONE_LINES + 1);

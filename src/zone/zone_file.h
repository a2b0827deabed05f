// Reading a zone file: its two passes and what each of its lines does to the room table.
// The loader prints around these; zonecheck uses them to read a file exactly as the loader does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"
#include "zone/zone_format.h"

// A line this long or longer is read into a buffer of its own, which a first description may
// take over instead of copying it.
constexpr std::size_t LONG_ZONE_LINE = 64 * 1024;

// A zone file that is no regular file (a pipe, a device) is read up to this many bytes: one
// that never ends, such as /dev/zero, stops there.
constexpr int64_t MOST_STREAMED_ZONE_BYTES = int64_t{1} << 30;
// What the reading functions give back, in place of an errno, for a file that goes on past it.
constexpr int ZONE_FILE_ENDLESS = -1;

// A zone file as the two passes found it. The lines are views into its own buffers, so it is
// neither copied nor moved.
//
// A file that changes between the two passes (an editor saving it during a load) is read by
// this rule: its counts are those of the counting pass, and its lines are the first lines that
// the reading pass finds, as many as the counting pass counted (up to MAX_ZONE_LINES); a line
// the reading pass no longer finds is empty. A file that does not change reads exactly as if
// it were read once.
struct ZoneFile {
  ZoneFile() = default;
  ZoneFile(const ZoneFile&) = delete;
  ZoneFile& operator=(const ZoneFile&) = delete;

  int64_t lineCount = 0;         // LF characters: the file's lines
  int64_t characterCount = 0;    // characters read; a CR dropped before an LF does not count
  int64_t unterminated = 0;      // characters after the last LF, which are never a line
  std::string unterminatedText;  // those characters, as a pass that reads in one go read them
  // Where each of the first MAX_ZONE_LINES lines ends in the file, just past its LF.
  std::vector<int64_t> lineEnds;
  // True when the counting pass read the lines too, as it does for a file that can be read
  // only once (a pipe, a device): the reading pass then reads nothing.
  bool readInOnePass = false;

  // The first MAX_ZONE_LINES lines (or as many as kept), without their LF (and the CR before
  // it): views into `text`, or into `ownLines`. A buffer of `ownLines` holds one line and no
  // other: lines of LONG_ZONE_LINE bytes or more, every line that a pass reading in one go
  // keeps, and the lines of a file that changed between the passes.
  std::vector<std::string_view> lines;
  std::unique_ptr<char[]> text;
  std::deque<std::string> ownLines;  // a deque: its strings stay where they are as it grows
  bool mayHoldNul = true;            // false when the reading pass found no NUL in what it read
};

// The counting pass: fills the counts and the line ends; the text after the last LF is
// counted, not kept. A file that is no regular file is read whole here, as readZoneOnce()
// reads it. Gives back the errno of a failed open or read, ZONE_FILE_ENDLESS, or 0.
int countZoneFile(const char* path, ZoneFile& file);
// The same from a reader just set up, on bytes in memory, say.
int countZoneFile(TextReader& reader, ZoneFile& file);

// The reading pass: keeps the lines that the counting pass found, up to MAX_ZONE_LINES, each
// read in one go with its neighbours. Gives back an errno, ZONE_FILE_ENDLESS, or 0.
int readZoneLines(const char* path, ZoneFile& file);
// The same from a reader just set up on what the counting pass read, anew.
int readZoneLines(TextReader& reader, ZoneFile& file);

// Reads the file `path`, or standard input when `path` is null, in one pass: the same counts as
// the two passes, keeping the first `keep` lines. zonecheck reads this way, so that it can read
// standard input and see the lines that lie past MAX_ZONE_LINES. A huge line is held once, in
// the end in a buffer of its own with room for the LF that a description adds. Gives back an
// errno, ZONE_FILE_ENDLESS, or 0.
int readZoneOnce(const char* path, ZoneFile& file, std::size_t keep);
// The same from a reader already set up: on bytes in memory, say.
int readZoneOnce(TextReader& reader, ZoneFile& file, std::size_t keep);

// Why a zone file could not be read: the text of the errno or of ZONE_FILE_ENDLESS `error`.
std::string zoneReadError(int error);

// The buffer of its own that line `index` of `file` is in, or null.
std::string* ownBufferOf(ZoneFile& file, std::size_t index);

// Applies one split line of a file of `lineCount` lines to `table` and `number`: a zone number
// line sets `number`, then the line's room key, if any, is applied to its slot of `table`.
inline LineOutcome applyFileLine(const ZoneLine& line, int64_t lineCount, RoomTable& table,
                                 int32_t& number) {
  if (line.isZoneNumberLine) number = textToInt(line.value);
  if (line.roomIndex >= lineCount) return LineOutcome::PastLineCount;
  if (!isValidRoom(line.roomIndex)) return LineOutcome::RoomOutOfRange;
  return applyZoneLine(line, table[line.roomIndex]);
}

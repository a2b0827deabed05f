// The two passes over a zone file, and applying one of its lines.
#include "zone/zone_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"

namespace {

// Writes views of the LF-ended lines of `bytes` into `lines` from `lines[taken]` on, while it
// has room, each without its LF and the CR before it; bytes after the last LF are no line.
void splitLines(std::string_view bytes, std::vector<std::string_view>& lines, std::size_t& taken) {
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  while (next != end && taken < lines.size()) {
    const auto* lf =
        static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
    if (lf == nullptr) return;
    const char* lineEnd = lf != next && lf[-1] == '\r' ? lf - 1 : lf;
    lines[taken++] = {next, static_cast<std::size_t>(lineEnd - next)};
    next = lf + 1;
  }
}

}  // namespace

int countZoneFile(const char* path, ZoneFile& file) {
  TextReader reader;
  if (!reader.open(path)) return reader.error();
  file.lineEnds.clear();
  file.lineEnds.reserve(MAX_ZONE_LINES);
  const LineScan scan = reader.scanLines(MAX_ZONE_LINES, file.lineEnds);
  file.lineCount = scan.lines;
  file.characterCount = scan.bytes - scan.crsBeforeLfs;  // every LF counts, no CR before one
  file.unterminated = scan.bytes - scan.lastLineEnd;
  return reader.error();
}

int readZoneLines(const char* path, ZoneFile& file) {
  TextReader reader;
  if (!reader.open(path)) return reader.error();
  const std::vector<int64_t>& ends = file.lineEnds;
  const std::size_t count = ends.size();
  const auto lengthOf = [&](std::size_t i) {
    return static_cast<std::size_t>(ends[i] - (i == 0 ? 0 : ends[i - 1]));
  };
  // Sized up front, so that the views into it stay where they point. When the lines together
  // are shorter than a long line, none of them is one.
  std::size_t shortBytes = count == 0 ? 0 : static_cast<std::size_t>(ends.back());
  bool anyLong = false;
  if (shortBytes >= LONG_ZONE_LINE) {
    shortBytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t length = lengthOf(i);
      anyLong |= length >= LONG_ZONE_LINE;
      shortBytes += length < LONG_ZONE_LINE ? length : 0;
    }
  }
  file.text.reset(new char[shortBytes]);
  std::size_t textSize = 0;
  file.ownLines.clear();
  // There are as many lines as counted; one that a file changed between the passes no longer
  // holds stays empty.
  file.lines.assign(count, {});
  std::size_t taken = 0;
  // One look over each read spares the split a look over each line.
  bool nulFound = false;
  const auto look = [&](const char* bytes, std::size_t size) {
    if (!nulFound && size > 0) nulFound = std::memchr(bytes, '\0', size) != nullptr;
  };

  for (std::size_t i = 0; i < count;) {
    if (lengthOf(i) >= LONG_ZONE_LINE) {
      std::string& own = file.ownLines.emplace_back();
      own.reserve(lengthOf(i) + 1);  // room for the LF that a description adds
      own.resize(lengthOf(i));
      own.resize(reader.readRaw(own.data(), own.size()));
      look(own.data(), own.size());
      splitLines(own, file.lines, taken);
      ++i;
      continue;
    }
    // A run of short lines in one read: all of them, in a file without long lines.
    const std::size_t first = i;
    std::size_t runBytes = shortBytes;
    if (anyLong) {
      runBytes = 0;
      for (; i < count && lengthOf(i) < LONG_ZONE_LINE; ++i) runBytes += lengthOf(i);
    } else {
      i = count;
    }
    char* const run = file.text.get() + textSize;
    const std::size_t got = reader.readRaw(run, runBytes);
    textSize += got;
    look(run, got);
    // Where the counting pass saw their LFs, the lines are taken from its line ends; from the
    // first one that moved, the file changed between the passes, and the run's bytes are
    // searched for them instead.
    const int64_t base = first == 0 ? 0 : ends[first - 1];
    std::size_t start = 0;
    for (std::size_t line = first; line < i && taken < count; ++line) {
      const auto end = static_cast<std::size_t>(ends[line] - base);  // just past the LF
      if (end > got || run[end - 1] != '\n') break;
      const std::size_t lineEnd = end >= start + 2 && run[end - 2] == '\r' ? end - 2 : end - 1;
      file.lines[taken++] = {run + start, lineEnd - start};
      start = end;
    }
    splitLines({run + start, got - start}, file.lines, taken);
  }
  file.mayHoldNul = nulFound;
  return reader.error();
}

int readZoneOnce(const char* path, ZoneFile& file, std::size_t keep) {
  TextReader reader;
  if (path == nullptr) {
    reader.useStandardInput();
  } else if (!reader.open(path)) {
    return reader.error();
  }
  return readZoneOnce(reader, file, keep);
}

int readZoneOnce(TextReader& reader, ZoneFile& file, std::size_t keep) {
  int64_t length = 0;
  int64_t terminated = 0;
  for (;;) {
    std::string line;
    const bool kept = file.lines.size() < keep;
    if (!reader.readLine(kept ? &line : nullptr, length)) {
      file.unterminatedText = std::move(line);
      break;
    }
    if (kept) file.lines.emplace_back(file.ownLines.emplace_back(std::move(line)));
    ++file.lineCount;
    terminated = length;
  }
  file.unterminated = length - terminated;
  file.characterCount = length + file.lineCount;
  return reader.error();
}

std::string* ownBufferOf(ZoneFile& file, std::size_t index) {
  for (std::string& own : file.ownLines) {
    if (own.data() == file.lines[index].data()) return &own;
  }
  return nullptr;
}

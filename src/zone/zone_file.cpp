// The two passes over a zone file, and applying one of its lines.
#include "zone/zone_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"

namespace {

// Adds the LF-ended lines of `bytes` to `lines`, each without its LF and the CR before it;
// bytes after the last LF are no line.
void splitLines(std::string_view bytes, std::vector<std::string_view>& lines) {
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  while (next != end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
    if (lf == nullptr) return;
    const char* lineEnd = lf != next && lf[-1] == '\r' ? lf - 1 : lf;
    lines.emplace_back(next, static_cast<std::size_t>(lineEnd - next));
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
  const auto lengthOf = [&](std::size_t i) {
    return static_cast<std::size_t>(ends[i] - (i == 0 ? 0 : ends[i - 1]));
  };
  // Sized up front, so that the views into them stay where they point.
  std::size_t shortBytes = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (lengthOf(i) < LONG_ZONE_LINE) shortBytes += lengthOf(i);
  }
  file.text.reset(new char[shortBytes]);
  std::size_t textSize = 0;
  file.ownLines.clear();
  file.lines.clear();
  file.lines.reserve(ends.size());
  // One look over each read spares the split a look over each line.
  bool nulFound = false;
  const auto look = [&](const char* bytes, std::size_t count) {
    if (!nulFound && count > 0) nulFound = std::memchr(bytes, '\0', count) != nullptr;
  };

  for (std::size_t i = 0; i < ends.size();) {
    if (lengthOf(i) >= LONG_ZONE_LINE) {
      std::string& own = file.ownLines.emplace_back();
      own.reserve(lengthOf(i) + 1);  // room for the LF that a description adds
      own.resize(lengthOf(i));
      own.resize(reader.readRaw(own.data(), own.size()));
      look(own.data(), own.size());
      splitLines(own, file.lines);
      ++i;
      continue;
    }
    // A run of short lines in one read. Where the counting pass saw their LFs, they are
    // taken from its line ends; from the first one that moved, the file changed between the
    // passes, and the run's bytes are searched for them instead.
    const std::size_t first = i;
    std::size_t runBytes = 0;
    for (; i < ends.size() && lengthOf(i) < LONG_ZONE_LINE; ++i) runBytes += lengthOf(i);
    char* const run = file.text.get() + textSize;
    const std::size_t got = reader.readRaw(run, runBytes);
    textSize += got;
    look(run, got);
    std::size_t start = 0;
    for (std::size_t line = first; line < i; ++line) {
      const std::size_t end = start + lengthOf(line);  // just past the LF
      if (end > got || run[end - 1] != '\n') break;
      const std::size_t lineEnd = end >= start + 2 && run[end - 2] == '\r' ? end - 2 : end - 1;
      file.lines.emplace_back(run + start, lineEnd - start);
      start = end;
    }
    splitLines({run + start, got - start}, file.lines);
  }
  // A file that changed between the passes may have other lines; there are as many as counted.
  file.lines.resize(ends.size());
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
  int64_t length = 0;
  int64_t terminated = 0;
  for (;;) {
    std::string line;
    const bool kept = file.lines.size() < keep;
    if (!reader.readLine(kept ? &line : nullptr, length)) break;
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

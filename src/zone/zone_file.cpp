// The two passes over a zone file, and applying one of its lines.
#include "zone/zone_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/text_to_int.h"

namespace {

// A line that the reading pass does not find: empty, and pointing somewhere all the same.
// NOLINTNEXTLINE(readability-redundant-string-init): it must point somewhere, as "" does
constexpr std::string_view NO_LINE = "";

// The largest piece of a long line read at once. Larger than any size glibc's malloc takes
// from its heap (32 MiB), so that a piece given back goes back to the system at once.
constexpr std::size_t LARGEST_PIECE = std::size_t{64} << 20;

// The line `bytes`, which ends in its LF, without the LF and the CR before it.
std::string_view withoutLineEnd(std::string_view bytes) {
  std::size_t size = bytes.size() - 1;
  if (size > 0 && bytes[size - 1] == '\r') --size;
  return bytes.substr(0, size);
}

// The LFs among `size` bytes at `data`. Counted in blocks of a fixed size, which compilers turn
// into vector instructions: the reading pass counts every byte of a file's first lines.
std::size_t countLfs(const char* data, std::size_t size) {
  constexpr std::size_t BLOCK = 128;  // its count fits a byte
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + BLOCK <= size; i += BLOCK) {
    unsigned char inBlock = 0;
    for (std::size_t j = 0; j < BLOCK; ++j)
      inBlock = static_cast<unsigned char>(inBlock + (data[i + j] == '\n' ? 1 : 0));
    count += inBlock;
  }
  for (; i < size; ++i) count += data[i] == '\n' ? 1 : 0;
  return count;
}

bool holdsNul(std::string_view bytes) {
  return !bytes.empty() && std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
}

// The most bytes read from `reader` before a zone file counts as one that never ends.
int64_t readingLimit(const TextReader& reader) {
  return reader.isRegularFile() ? std::numeric_limits<int64_t>::max() : MOST_STREAMED_ZONE_BYTES;
}

enum class LineEnd { Lf, InputEnded, PastLimit };

// Reads the rest of one line into `*line` (without its LF), or only counts it when `line` is
// null, adding its bytes to `length`. A long line is read in pieces, each a quarter of what
// has been read so far, and joined once it is whole: a string that grows by doubling would
// hold a huge line twice while it copies itself, and the pieces, given back one by one as they
// are joined, hold it at most a quarter more. PastLimit once `limit` bytes have been read.
LineEnd readWholeLine(TextReader& reader, std::string* line, int64_t& length, int64_t limit) {
  const auto ended = [&](LineRead read) {
    if (reader.consumed() > limit) return LineEnd::PastLimit;
    return read == LineRead::Ended ? LineEnd::Lf : LineEnd::InputEnded;
  };
  LineRead read = reader.readLineUpTo(line, length, LONG_ZONE_LINE);
  if (read != LineRead::Full) return ended(read);
  std::vector<std::string> pieces;
  std::size_t total = line == nullptr ? 0 : line->size();
  do {
    if (reader.consumed() > limit) return LineEnd::PastLimit;
    const std::size_t size =
        line == nullptr ? LARGEST_PIECE : std::clamp(total / 4, LONG_ZONE_LINE, LARGEST_PIECE);
    std::string* piece = nullptr;
    if (line != nullptr) {
      piece = &pieces.emplace_back();
      piece->reserve(size);
    }
    read = reader.readLineUpTo(piece, length, size);
    if (piece != nullptr) total += piece->size();
  } while (read == LineRead::Full);
  if (line != nullptr) {
    line->reserve(total + 1);  // room for the LF that a description adds
    for (std::string& piece : pieces) {
      line->append(piece);
      std::string().swap(piece);
    }
  }
  return ended(read);
}

// Reads what is left of `reader` line by line: the counts of a whole file, keeping the first
// `keep` lines, each in a buffer of its own.
int readInOnePass(TextReader& reader, ZoneFile& file, std::size_t keep) {
  const int64_t limit = readingLimit(reader);
  int64_t length = 0;
  int64_t terminated = 0;
  bool nulFound = false;
  for (;;) {
    std::string line;
    const bool kept = file.lines.size() < keep;
    const LineEnd end = readWholeLine(reader, kept ? &line : nullptr, length, limit);
    if (end == LineEnd::PastLimit) {
      // What was read is of no use, and may be large.
      file.lines.clear();
      file.ownLines.clear();
      return ZONE_FILE_ENDLESS;
    }
    if (end == LineEnd::InputEnded) {
      file.unterminatedText = std::move(line);
      break;
    }
    if (kept) {
      nulFound = nulFound || holdsNul(line);
      file.lines.emplace_back(file.ownLines.emplace_back(std::move(line)));
    }
    ++file.lineCount;
    terminated = length;
  }
  file.unterminated = length - terminated;
  file.characterCount = length + file.lineCount;
  file.mayHoldNul = nulFound;
  return reader.error();
}

}  // namespace

int countZoneFile(const char* path, ZoneFile& file) {
  TextReader reader;
  if (!reader.open(path)) return reader.error();
  return countZoneFile(reader, file);
}

int countZoneFile(TextReader& reader, ZoneFile& file) {
  // A pipe or a device gives its bytes only once, and opened again it may wait for a writer
  // that is gone: it is read whole now, and the reading pass takes what was read here.
  if (!reader.isRegularFile()) {
    file.readInOnePass = true;
    return readInOnePass(reader, file, MAX_ZONE_LINES);
  }
  file.lineEnds.clear();
  file.lineEnds.reserve(MAX_ZONE_LINES);
  const LineScan scan = reader.scanLines(MAX_ZONE_LINES, file.lineEnds);
  file.lineCount = scan.lines;
  file.characterCount = scan.bytes - scan.crsBeforeLfs;  // every LF counts, no CR before one
  file.unterminated = scan.bytes - scan.lastLineEnd;
  return reader.error();
}

int readZoneLines(const char* path, ZoneFile& file) {
  if (file.readInOnePass) return 0;
  TextReader reader;
  if (!reader.open(path)) return reader.error();
  return readZoneLines(reader, file);
}

int readZoneLines(TextReader& reader, ZoneFile& file) {
  if (file.readInOnePass) return 0;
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
  file.lines.assign(count, NO_LINE);
  std::size_t taken = 0;
  // One look over each read spares the split a look over each line.
  bool nulFound = false;
  const auto look = [&](std::string_view bytes) { nulFound = nulFound || holdsNul(bytes); };

  // Each line is taken where the counting pass saw its LF, once it is checked that the LF is
  // there and that no other comes before it. From the first line for which either fails, the
  // file has changed, and what was read from there on is read again line by line.
  bool changed = false;
  for (std::size_t i = 0; i < count && !changed;) {
    if (lengthOf(i) >= LONG_ZONE_LINE) {
      std::string& own = file.ownLines.emplace_back();
      own.reserve(lengthOf(i) + 1);  // room for the LF that a description adds
      own.resize(lengthOf(i));
      own.resize(reader.readRaw(own.data(), own.size()));
      // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a search of bytes, not of a C string
      const auto* lf = static_cast<const char*>(std::memchr(own.data(), '\n', own.size()));
      if (own.size() == lengthOf(i) && lf == own.data() + own.size() - 1) {
        look(own);
        file.lines[taken++] = withoutLineEnd(own);
        ++i;
        continue;
      }
      reader.putBack(own);
      file.ownLines.pop_back();
      changed = true;
      break;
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
    look({run, got});
    const int64_t base = first == 0 ? 0 : ends[first - 1];
    const auto endOf = [&](std::size_t line) {  // just past its LF
      return static_cast<std::size_t>(ends[line] - base);
    };
    // The usual case, checked for the run as a whole: an LF at each line's end, and no other.
    bool same = got == runBytes;
    for (std::size_t line = first; same && line < i; ++line) same = run[endOf(line) - 1] == '\n';
    same = same && countLfs(run, got) == i - first;
    std::size_t start = 0;
    for (std::size_t line = first; line < i; ++line) {
      const std::size_t end = endOf(line);
      if (!same && (end > got || std::memchr(run + start, '\n', end - start) != run + end - 1)) {
        reader.putBack({run + start, got - start});
        changed = true;
        break;
      }
      file.lines[taken++] = withoutLineEnd({run + start, end - start});
      start = end;
    }
  }
  if (changed) {
    const int64_t limit = readingLimit(reader);
    int64_t length = 0;
    while (taken < count) {
      std::string& own = file.ownLines.emplace_back();
      const LineEnd end = readWholeLine(reader, &own, length, limit);
      if (end == LineEnd::PastLimit) return ZONE_FILE_ENDLESS;
      if (end == LineEnd::InputEnded) {
        file.ownLines.pop_back();  // text after the last LF is no line
        break;
      }
      look(own);
      file.lines[taken++] = own;
    }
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
  return readInOnePass(reader, file, keep);
}

int readZoneOnce(TextReader& reader, ZoneFile& file, std::size_t keep) {
  return readInOnePass(reader, file, keep);
}

std::string zoneReadError(int error) {
  if (error == ZONE_FILE_ENDLESS) {
    return "it goes on past 1 GiB, the most read from a pipe or a device";
  }
  return std::strerror(error);
}

std::string* ownBufferOf(ZoneFile& file, std::size_t index) {
  const char* const data = file.lines[index].data();
  // A pass that reads in one go keeps line i in ownLines[i].
  if (index < file.ownLines.size() && file.ownLines[index].data() == data) {
    return &file.ownLines[index];
  }
  for (std::string& own : file.ownLines) {
    if (own.data() == data) return &own;
  }
  return nullptr;
}

// Text-mode reading that every system shares: the blocks and the CR rule.
#include "platform/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// A file set in memory: what each of its openings reads.
struct FileInMemory {
  std::vector<std::string> opens;
  std::size_t opened = 0;
};

std::map<std::string, FileInMemory>& filesInMemory() {
  static std::map<std::string, FileInMemory> files;
  return files;
}

}  // namespace

void setFileInMemory(const std::string& path, std::string bytes) {
  std::vector<std::string> opens;
  opens.push_back(std::move(bytes));
  setFileOpensInMemory(path, std::move(opens));
}

void setFileOpensInMemory(const std::string& path, std::vector<std::string> opens) {
  if (opens.empty()) opens.emplace_back();
  filesInMemory()[path] = {std::move(opens), 0};
}

int readableError(const char* path) {
  return filesInMemory().count(path) > 0 ? 0 : systemReadableError(path);
}

TextReader::~TextReader() { close(); }

bool TextReader::open(const char* path) { return openIn(path, false); }

bool TextReader::openRegular(const char* path) { return openIn(path, true); }

bool TextReader::openIn(const char* path, bool regularOnly) {
  auto& files = filesInMemory();
  if (const auto file = files.find(path); !files.empty() && file != files.end()) {
    FileInMemory& memory = file->second;
    useBytes(memory.opens[std::min(memory.opened, memory.opens.size() - 1)]);
    ++memory.opened;
    return true;
  }
  openFile(path, regularOnly);
  return fd_ >= 0;
}

void TextReader::attach(int fd, bool owns, int openError) {
  close();
  fd_ = fd;
  ownsFd_ = owns && fd >= 0;
  next_ = end_ = 0;
  consumedBefore_ = 0;
  error_ = fd >= 0 ? 0 : openError;
  ended_ = fd < 0;
}

bool TextReader::readMore() {
  if (ended_) return false;
  // The unread bytes move to the front, with room for a whole block after them.
  const std::size_t kept = end_ - next_;
  consumedBefore_ += static_cast<int64_t>(next_);
  if (next_ > 0) std::memmove(buffer_.data(), buffer_.data() + next_, kept);
  next_ = 0;
  end_ = kept;
  if (buffer_.size() < kept + BLOCK_SIZE) buffer_.resize(kept + BLOCK_SIZE);
  const long n = readBlock(buffer_.data() + end_, buffer_.size() - end_);
  if (n <= 0) {
    if (n < 0) error_ = errno;
    ended_ = true;  // once ended, never read again: a terminal's end of input is not sticky
    return false;
  }
  end_ += static_cast<std::size_t>(n);
  return true;
}

void TextReader::useBytes(std::string bytes) {
  close();
  buffer_ = std::move(bytes);
  next_ = 0;
  end_ = buffer_.size();
  consumedBefore_ = 0;
  error_ = 0;
  ended_ = true;  // nothing more to read once these bytes are used up
}

std::size_t TextReader::readRaw(char* into, std::size_t count) {
  const std::size_t buffered = std::min(count, end_ - next_);
  if (buffered > 0) std::memcpy(into, buffer_.data() + next_, buffered);
  next_ += buffered;
  // The rest straight into `into`: through the buffer it would only be copied twice.
  std::size_t got = buffered;
  while (got < count && !ended_) {
    const long n = readBlock(into + got, count - got);
    if (n <= 0) {
      if (n < 0) error_ = errno;
      ended_ = true;
      break;
    }
    got += static_cast<std::size_t>(n);
    consumedBefore_ += n;
  }
  return got;
}

LineScan TextReader::scanLines(std::size_t keep, std::vector<int64_t>& ends) {
  // Counted in locals and written in place rather than pushed: this loop runs once for every
  // line of a file, and the vector's test of its room would cost more than the rest.
  int64_t lines = 0;
  int64_t crsBeforeLfs = 0;
  int64_t lastLineEnd = 0;
  bool afterCr = false;  // the byte before the block at hand was a CR
  std::size_t kept = ends.size();
  ends.resize(std::max(kept, keep));
  int64_t* const keptEnds = ends.data();
  while (next_ != end_ || fill()) {
    const char* const data = buffer_.data();
    const int64_t offset = consumedBefore_;  // of data[0] in the input
    const char* const block = data + next_;
    const char* const stop = data + end_;
    const char* next = block;
    while (const auto* lf = static_cast<const char*>(
               std::memchr(next, '\n', static_cast<std::size_t>(stop - next)))) {
      if (lf != block ? lf[-1] == '\r' : afterCr) ++crsBeforeLfs;
      ++lines;
      next = lf + 1;
      if (kept < keep) keptEnds[kept++] = offset + (next - data);
    }
    if (next != block) lastLineEnd = offset + (next - data);
    afterCr = stop[-1] == '\r';
    next_ = end_;
  }
  ends.resize(kept);
  LineScan scan;
  scan.bytes = consumed();
  scan.lines = lines;
  scan.crsBeforeLfs = crsBeforeLfs;
  scan.lastLineEnd = lastLineEnd;
  return scan;
}

bool TextReader::readLine(std::string* line, int64_t& length) {
  return readLineUpTo(line, length, SIZE_MAX) == LineRead::Ended;
}

LineRead TextReader::readLineUpTo(std::string* line, int64_t& length, std::size_t most) {
  const auto keep = [&](const char* bytes, std::size_t count) {
    if (line != nullptr) line->append(bytes, count);
    length += static_cast<int64_t>(count);
  };
  std::size_t room = most;
  for (;;) {
    if (next_ == end_ && !fill()) return LineRead::InputEnded;
    const char* begin = buffer_.data() + next_;
    const std::size_t available = end_ - next_;
    // The line ends here if its LF comes within `room` bytes, and a CR before it.
    const std::size_t reach =
        room >= available - std::min(available, std::size_t{2}) ? available : room + 2;
    if (const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', reach))) {
      const auto before = static_cast<std::size_t>(lf - begin);
      // A CR right before the LF is dropped.
      const std::size_t count = before - (before > 0 && lf[-1] == '\r' ? 1 : 0);
      if (count <= room) {
        keep(begin, count);
        next_ += before + 1;
        return LineRead::Ended;
      }
    }
    std::size_t take = std::min(available, room);
    // A CR at the end of what has been read may come right before an LF: it waits for the
    // next block.
    const bool crWaits = take > 0 && take == available && begin[take - 1] == '\r';
    if (crWaits) --take;
    keep(begin, take);
    next_ += take;
    room -= take;
    if (crWaits) {
      if (readMore()) continue;
      keep("\r", 1);  // the last byte of the input: no LF follows it
      ++next_;
      return LineRead::InputEnded;
    }
    if (room == 0) return LineRead::Full;
  }
}

bool TextReader::dropRestOfLine(void (*cut)()) {
  // One byte more tells a line of exactly the bytes kept from a longer one.
  int64_t dropped = 0;
  const LineRead next = readLineUpTo(nullptr, dropped, 1);
  if (dropped > 0) cut();
  if (next != LineRead::Full) return next == LineRead::Ended;
  return readLine(nullptr, dropped);
}

void TextReader::putBack(std::string_view bytes) {
  std::string joined;
  joined.reserve(bytes.size() + (end_ - next_));
  joined.append(bytes).append(buffer_.data() + next_, end_ - next_);
  consumedBefore_ = consumed() - static_cast<int64_t>(bytes.size());
  buffer_ = std::move(joined);
  next_ = 0;
  end_ = buffer_.size();
}

// Text-mode reading that every system shares: the blocks and the CR rule.
#include "platform/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace {

std::map<std::string, std::string>& filesInMemory() {
  static std::map<std::string, std::string> files;
  return files;
}

}  // namespace

void setFileInMemory(const std::string& path, std::string bytes) {
  filesInMemory()[path] = std::move(bytes);
}

int readableError(const char* path) {
  TextReader reader;
  if (reader.open(path)) reader.readMore();
  return reader.error();
}

TextReader::~TextReader() { close(); }

bool TextReader::open(const char* path) {
  const auto& files = filesInMemory();
  if (const auto file = files.find(path); !files.empty() && file != files.end()) {
    useBytes(file->second);
    return true;
  }
  openFile(path);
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
  const auto keep = [&](const char* bytes, std::size_t count) {
    if (line != nullptr) line->append(bytes, count);
    length += static_cast<int64_t>(count);
  };
  for (;;) {
    if (next_ == end_ && !fill()) return false;
    const char* begin = buffer_.data() + next_;
    const char* stop = buffer_.data() + end_;
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', end_ - next_));
    const char* runEnd = lf != nullptr ? lf : stop;
    // A CR right before the LF is dropped; one at the end of the block waits for the next.
    const bool endsInCr = runEnd != begin && runEnd[-1] == '\r';
    keep(begin, static_cast<std::size_t>(runEnd - begin) - (endsInCr ? 1 : 0));
    next_ = static_cast<std::size_t>(runEnd - buffer_.data());
    if (lf != nullptr) {
      ++next_;
      return true;
    }
    if (endsInCr) {
      const bool more = fill();
      if (more && buffer_[next_] == '\n') {
        ++next_;
        return true;
      }
      keep("\r", 1);
      if (!more) return false;
    }
  }
}

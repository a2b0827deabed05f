// Text-mode reading that every system shares: the blocks and the CR rule.
#include "platform/text_reader.h"

#include <cerrno>
#include <cstring>
#include <utility>

TextReader::~TextReader() { close(); }

void TextReader::attach(int fd, bool owns, int openError) {
  close();
  fd_ = fd;
  ownsFd_ = owns && fd >= 0;
  next_ = end_ = 0;
  error_ = fd >= 0 ? 0 : openError;
  ended_ = fd < 0;
}

bool TextReader::readMore() {
  if (ended_) return false;
  // The unread bytes move to the front, with room for a whole block after them.
  const std::size_t kept = end_ - next_;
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
  error_ = 0;
  ended_ = true;  // nothing more to read once these bytes are used up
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

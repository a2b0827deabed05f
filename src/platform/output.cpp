// The output buffers that every system shares: gathering, integers, and the two outputs.
#include "platform/output.h"

void Output::captureInto(std::string* text) {
  flush();
  capture_ = text != nullptr ? text : own_;
}

void Output::appendLong(const char* text, std::size_t count) {
  if (count < CAPACITY) {
    writeGathered(nullptr, 0);
    append(text, count);
  } else {
    writeGathered(text, count);
  }
}

void Output::appendUnsigned(uint64_t value) {
  // Room numbers and counts are short: a digit count up front writes them in place.
  std::size_t count = 1;
  for (uint64_t rest = value; rest >= 10; rest /= 10) ++count;
  if (count > CAPACITY - size_) writeGathered(nullptr, 0);
  char* digit = buffer_ + size_ + count;
  size_ += count;
  do {
    *--digit = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
}

void Output::appendSigned(int64_t value) {
  if (value >= 0) return appendUnsigned(static_cast<uint64_t>(value));
  *this << '-';
  // Negated as unsigned, so that the smallest value has a magnitude too.
  appendUnsigned(0 - static_cast<uint64_t>(value));
}

void Output::writeGathered(const char* text, std::size_t count) {
  const std::string_view gathered(buffer_, size_);
  const std::string_view more(text, count);
  size_ = 0;
  if (capture_ != nullptr) {
    capture_->append(gathered).append(more);
    return;
  }
  if (error_ != 0) return;
  if (tied_ != nullptr) tied_->flush();
  error_ = writeFully(fd_, gathered, more);
}

// Standard error is built after standard output, so that it is destroyed, and flushed, first.
Output theStandardOutput(1);
Output theStandardError(2, &theStandardOutput);

// Standard output as a std::ostream: the part every system shares.
#include "platform/stream_output.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "platform/utf8.h"

StandardStream::StandardStream() { showUtf8OnConsole(); }

std::ostream& StandardStream::stream() { return std::cout; }

bool StandardStream::good() {
  if (error_ == 0 && !std::cout) error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

int StandardStream::finish() {
  if (good()) {
    errno = 0;
    std::cout.flush();
    if (good() && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
  }
  return error_;
}

std::size_t wholeUtf8Prefix(std::string_view bytes) {
  // The last sequence starts at the last byte that is no continuation byte, at most 3 back.
  std::size_t start = bytes.size();
  while (start > 0 && bytes.size() - start < 3 &&
         isUtf8Continuation(static_cast<unsigned char>(bytes[start - 1]))) {
    --start;
  }
  if (start == 0) return bytes.size();  // no sequence starts here: nothing to wait for
  const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(bytes[start - 1]));
  return bytes.size() - (start - 1) < length ? start - 1 : bytes.size();
}

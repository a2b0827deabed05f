// The platform layer's parts that every system shares: the text-mode rule and the console.
#include "platform/console.h"

#include <utility>

TextReader::~TextReader() { close(); }

void TextReader::attach(int fd, bool owns) {
  close();
  fd_ = fd;
  ownsFd_ = owns && fd >= 0;
  next_ = end_ = 0;
  error_ = 0;
  ended_ = false;
}

void TextReader::useBytes(std::string bytes) {
  close();
  buffer_ = std::move(bytes);
  next_ = 0;
  end_ = buffer_.size();
  error_ = 0;
  ended_ = true;  // nothing more to read once these bytes are used up
}

int TextReader::afterCarriageReturn() {
  if (next_ == end_ && !fill()) return '\r';
  if (buffer_[next_] != '\n') return '\r';
  ++next_;
  return '\n';
}

TextReader& consoleInput() {
  static TextReader reader;
  static const bool started = (reader.useStandardInput(), true);
  (void)started;
  return reader;
}

void setConsoleInput(std::string bytes) { consoleInput().useBytes(std::move(bytes)); }

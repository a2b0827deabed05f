// A file written through the system's own calls: the buffering that every system shares.
#include "platform/file_output.h"

// Gathers small writes in memory and hands them to the system in blocks, while each system's half
// opens, writes and closes fd_. Opening closes any earlier file and clears error_. The first
// failed write sticks: bytes held or offered after it are dropped until the next open.
FileOutput::~FileOutput() { close(); }

bool FileOutput::createNew(const std::string& prefix) {
  close();
  error_ = 0;
  return systemCreateNew(prefix);
}

bool FileOutput::openExisting(const std::string& path) {
  close();
  error_ = 0;
  path_ = path;
  return systemOpenExisting(path);
}

void FileOutput::takeModeOf(const std::string& model) {
  if (fd_ >= 0) systemTakeModeOf(model);
}

bool FileOutput::drain() {
  if (error_ != 0 || fd_ < 0) {
    buffer_.clear();
    return false;
  }
  if (!buffer_.empty()) error_ = systemWrite(buffer_.data(), buffer_.size());
  buffer_.clear();
  return error_ == 0;
}

int FileOutput::close() {
  if (fd_ < 0) return error_;
  drain();
  const int closeError = systemClose();
  // Marks the file closed, so that a second close, as from the destructor, only returns the stored
  // result.
  fd_ = -1;
  if (error_ == 0) error_ = closeError;
  return error_;
}

FileOutput::int_type FileOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : c;
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize FileOutput::xsputn(const char* bytes, std::streamsize count) {
  if (error_ != 0 || fd_ < 0) return 0;
  const auto size = static_cast<std::size_t>(count);
  // With 65,000 bytes held, 1,000 more would pass 65,536: the 65,000 go out first, which keeps the
  // order.
  if (buffer_.size() + size > BUFFER_SIZE) {
    if (!drain()) return 0;
    // A block as large as the buffer goes out at once, without a copy.
    if (size >= BUFFER_SIZE) {
      error_ = systemWrite(bytes, size);
      return error_ == 0 ? count : 0;
    }
  }
  buffer_.append(bytes, size);
  return count;
}

int FileOutput::sync() { return drain() ? 0 : -1; }

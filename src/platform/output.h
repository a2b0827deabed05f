// Standard output and standard error through buffers of the program's own: texts and integers
// are appended, and each end of line writes what has gathered with one write().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// The end of a line: a newline, then everything gathered is written out.
struct EndLine {};
constexpr EndLine endLine{};

class Output {
 public:
  // Writes to the file descriptor `fd`. When `tied` is given, it is flushed before this
  // output writes, so that the two come out in the order they were printed.
  explicit Output(int fd, Output* tied = nullptr) : fd_(fd), tied_(tied) {}
  // Gathers into `text`, which must outlive it: each flush, and its end, append what has
  // gathered. For a text shown somewhere else than on a stream, as a hover shows a room.
  explicit Output(std::string& text) : fd_(-1), tied_(nullptr), capture_(&text), own_(&text) {}
  // Flushes, unless it still captures: the string it captures into may be gone by then.
  ~Output() {
    if (capture_ == own_) flush();
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  Output& operator<<(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  Output& operator<<(const char* text) { return *this << std::string_view(text); }
  Output& operator<<(char c) {
    if (size_ == CAPACITY) writeGathered(nullptr, 0);
    buffer_[size_++] = c;
    return *this;
  }
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char>,
                                         int> = 0>
  Output& operator<<(T value) {
    if constexpr (std::is_signed_v<T>) {
      appendSigned(static_cast<int64_t>(value));
    } else {
      appendUnsigned(static_cast<uint64_t>(value));
    }
    return *this;
  }
  Output& operator<<(EndLine) {
    *this << '\n';
    flush();
    return *this;
  }

  // Writes out what has gathered. A write that fails is remembered; after it, nothing more
  // is written.
  void flush() {
    if (size_ > 0) writeGathered(nullptr, 0);
  }
  // The errno of the first write that failed, or 0 when none did.
  int error() const { return error_; }

  // From now on, flushes append to `*text` instead of writing, for tests, fuzzers and
  // benchmarks; null goes back to the file descriptor (or to the string this output gathers
  // into). What has gathered is flushed first.
  void captureInto(std::string* text);

 private:
  // What gathers between two writes. A longer text is written straight from where it is,
  // together with what has gathered, rather than copied.
  static constexpr std::size_t CAPACITY = 64 * 1024;

  void append(const char* text, std::size_t count) {
    if (count <= CAPACITY - size_) {
      // An empty text may point nowhere (a default string_view), which memcpy() must not see.
      if (count > 0) std::memcpy(buffer_ + size_, text, count);
      size_ += count;
    } else {
      appendLong(text, count);
    }
  }
  void appendLong(const char* text, std::size_t count);
  void appendSigned(int64_t value);
  void appendUnsigned(uint64_t value);
  // Writes the gathered bytes and then `count` bytes of `text`, and empties the buffer.
  void writeGathered(const char* text, std::size_t count);

  int fd_;
  Output* tied_;
  int error_ = 0;
  std::string* capture_ = nullptr;
  std::string* own_ = nullptr;  // the string it gathers into, for an output into a string
  std::size_t size_ = 0;
  char buffer_[CAPACITY];
};

extern Output theStandardOutput;
extern Output theStandardError;

// Standard output. Nothing is printed while static objects are built, so it is always ready.
inline Output& standardOutput() { return theStandardOutput; }
// Standard error; it flushes standard output before it writes.
inline Output& standardError() { return theStandardError; }

// Each system's writing: writes `first` and then `second` to `fd` in full, retrying after an
// interruption or a partial write. Gives back 0, or the errno of the write that failed.
int writeFully(int fd, std::string_view first, std::string_view second);

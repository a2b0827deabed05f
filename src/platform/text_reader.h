// Reading a file or standard input in text mode, in blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A byte stream read in text mode, as the game's platform reads it: a CR directly before an
// LF is dropped; every other byte, a lone CR and NUL included, is data. Reads in blocks.
class TextReader {
 public:
  // What getRaw() gives once the bytes are used up or a read failed.
  static constexpr int END = -1;

  TextReader() = default;  // a stream with nothing in it
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens the file `path` for reading; false, with error() set, when it cannot be opened.
  bool open(const char* path);
  // Reads standard input from now on.
  void useStandardInput();
  // Reads the bytes given from now on, for tests and fuzzers.
  void useBytes(std::string bytes);

  // Reads up to and including the next LF, in text mode. Appends the line's bytes, without
  // the LF, to `*line` unless `line` is null, and adds their number to `length`. Returns false
  // when the input ended (or a read failed) before an LF.
  bool readLine(std::string* line, int64_t& length);

  // The next byte as it stands, without the CR rule, or END.
  int getRaw() {
    if (next_ == end_ && !fill()) return END;
    return static_cast<unsigned char>(buffer_[next_++]);
  }

  // The bytes read but not used yet.
  std::string_view unread() const { return {buffer_.data() + next_, end_ - next_}; }
  // Uses up the first `count` bytes of unread().
  void skip(std::size_t count) { next_ += count; }
  // Waits for the next block and puts it after the unread bytes; false when the input ended
  // or the read failed. For the key-press pause, whose key may come in more than one read.
  bool readMore();

  // The errno of the read or open that failed, or 0 when none did.
  int error() const { return error_; }
  // True when this stream is standard input and standard input is a terminal (on Windows,
  // a real console).
  bool isTerminal() const;

 private:
  static constexpr std::size_t BLOCK_SIZE = 64 * 1024;

  bool fill() { return readMore(); }  // only called with nothing unread
  // Reads up to `size` bytes into `into`: their number, 0 at the end, or -1 with errno set.
  long readBlock(char* into, std::size_t size);
  // Starts reading `fd`; a negative fd is a failed open, whose errno is `openError`.
  void attach(int fd, bool owns, int openError = 0);
  void close();

  int fd_ = -1;
  bool ownsFd_ = false;
  bool ended_ = false;
  int error_ = 0;
  std::string buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

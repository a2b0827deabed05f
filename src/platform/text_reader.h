// Reading a file or standard input in text mode, in blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What scanLines() found.
struct LineScan {
  int64_t bytes = 0;         // the bytes read, as they stand
  int64_t lines = 0;         // LFs
  int64_t crsBeforeLfs = 0;  // CRs directly before an LF, which text mode drops
  int64_t lastLineEnd = 0;   // the offset just past the last LF, 0 without one
};

// How readLineUpTo() stopped.
enum class LineRead {
  Ended,       // at the line's LF, which it took
  InputEnded,  // the input ended (or a read failed) before an LF
  Full,        // it took as many bytes as it was allowed; the line goes on
};

// A byte stream read in text mode, as the game's platform reads it: a CR directly before an
// LF is dropped; every other byte, a lone CR and NUL included, is data. Reads in blocks.
class TextReader {
 public:
  TextReader() = default;  // a stream with nothing in it
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens the file `path` for reading; false, with error() set, when it cannot be opened.
  // A file set by setFileInMemory() is read from memory instead.
  bool open(const char* path);
  // Reads standard input from now on.
  void useStandardInput();
  // Reads the bytes given from now on, as a file holding them would read: zone text that is
  // in no file, such as an editor's document.
  void useBytes(std::string bytes);

  // Reads up to and including the next LF, in text mode. Appends the line's bytes, without
  // the LF, to `*line` unless `line` is null, and adds their number to `length`. Returns false
  // when the input ended (or a read failed) before an LF.
  bool readLine(std::string* line, int64_t& length);
  // The same, but takes at most `most` bytes of the line this time: called again, it goes on
  // where it stopped. A CR it may have to drop is never the last byte it takes.
  LineRead readLineUpTo(std::string* line, int64_t& length, std::size_t most);
  // Puts `bytes` in front of the unread bytes, to be read again first; consumed() goes back by
  // their number. `bytes` must not be a view into this reader.
  void putBack(std::string_view bytes);

  // The bytes read but not used yet.
  std::string_view unread() const { return {buffer_.data() + next_, end_ - next_}; }
  // Uses up the first `count` bytes of unread().
  void skip(std::size_t count) { next_ += count; }
  // Waits for the next block and puts it after the unread bytes; false when the input ended
  // or the read failed. For the key-press pause, whose key may come in more than one read.
  bool readMore();

  // Reads the next `count` bytes as they stand, without the CR rule, into `into`; gives back
  // their number, which is smaller when the input ends or a read fails first.
  std::size_t readRaw(char* into, std::size_t count);

  // Reads the rest of the input, counting its lines as readLine() would take them, and adds
  // the offsets just past the first LFs to `ends` until it holds `keep`.
  LineScan scanLines(std::size_t keep, std::vector<int64_t>& ends);

  // The bytes taken from the input so far, as they stand: an LF's offset plus one after
  // readLine() has taken its line.
  int64_t consumed() const { return consumedBefore_ + static_cast<int64_t>(next_); }

  // The errno of the read or open that failed, or 0 when none did.
  int error() const { return error_; }
  // True when this stream is standard input and standard input is a terminal (on Windows,
  // a real console).
  bool isTerminal() const;
  // True when the stream is a regular file, which reads the same when opened again, or bytes in
  // memory; false for a pipe, a device or a terminal, which can be read only once.
  bool isRegularFile() const;

 private:
  static constexpr std::size_t BLOCK_SIZE = 64 * 1024;

  bool fill() { return readMore(); }  // only called with nothing unread
  // Reads up to `size` bytes into `into`: their number, 0 at the end, or -1 with errno set.
  long readBlock(char* into, std::size_t size);
  // Each system's open(): starts reading the file, or records why it cannot be opened.
  void openFile(const char* path);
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
  int64_t consumedBefore_ = 0;  // bytes taken and dropped from the front of buffer_
};

// Gives back 0 when the file `path` can be read, else the errno that says why not (a folder
// gives EISDIR). It reads nothing, and opens no pipe or device: what they hold stays for the
// one reading that follows. A file set in memory can be read.
int readableError(const char* path);
// Each system's readableError() for a path on its file system.
int systemReadableError(const char* path);

// From now on, every TextReader that opens `path` reads `bytes` instead of the file: the
// same reading, without the file system, for tests and fuzzers alone; the programs hand bytes
// to a reader with useBytes().
void setFileInMemory(const std::string& path, std::string bytes);
// The same for a file that changes between its openings: the first open of `path` from now on
// reads `opens[0]`, the second `opens[1]`, and every open after the last the last one.
void setFileOpensInMemory(const std::string& path, std::vector<std::string> opens);

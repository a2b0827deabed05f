// Standard output as a std::ostream, for a program that builds its text with iostreams
// (zonecheck): its UTF-8 shown as such on a Windows console, and its first write error kept.
// The emulator writes through output.h instead, which gives each line one write().
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

// std::cout, watched for a failed write: once one fails, its error is kept and nothing more is
// written. On Windows, when standard output is a console, it hands the console UTF-16, so that
// the console shows UTF-8 whatever its code page; the console itself is left as it was.
class StandardStream {
 public:
  StandardStream();
  StandardStream(const StandardStream&) = delete;
  StandardStream& operator=(const StandardStream&) = delete;

  std::ostream& stream();
  // False once a write has failed.
  bool good();
  // Flushes; gives back 0, or the errno of the first write that failed.
  int finish();

 private:
  int error_ = 0;
};

// True when standard output is a terminal that shows colours' escape sequences (on Windows, a
// console, asked to show them).
bool standardOutputIsTerminal();

// The length of the longest start of `bytes` that does not end inside a UTF-8 sequence: what
// can be shown now, while the rest waits for the bytes that complete it.
std::size_t wholeUtf8Prefix(std::string_view bytes);

// Each system's half: makes std::cout show UTF-8 on a console where that needs doing.
void showUtf8OnConsole();

// Standard output as a std::ostream on Windows: UTF-16 for a console.
#include <io.h>
#include <windows.h>

#include <cstring>
#include <iostream>
#include <streambuf>

#include "platform/stream_output.h"

namespace {

// Gathers UTF-8 and hands it to the console as UTF-16; a sequence cut at the end of what has
// gathered waits for its last bytes.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(bytes_, bytes_ + SIZE); }

 protected:
  int_type overflow(int_type c) override {
    if (!writeOut()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return writeOut() ? 0 : -1; }

 private:
  static constexpr int SIZE = 4096;

  bool writeOut() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t whole = wholeUtf8Prefix({bytes_, size});
    // A byte of UTF-8 makes at most one unit of UTF-16, a stray byte one U+FFFD.
    const int units =
        whole == 0 ? 0
                   : MultiByteToWideChar(CP_UTF8, 0, bytes_, static_cast<int>(whole), wide_, SIZE);
    for (int done = 0; done < units;) {
      DWORD written = 0;
      if (!WriteConsoleW(console_, wide_ + done, static_cast<DWORD>(units - done), &written,
                         nullptr) ||
          written == 0) {
        return false;
      }
      done += static_cast<int>(written);
    }
    std::memmove(bytes_, bytes_ + whole, size - whole);
    setp(bytes_, bytes_ + SIZE);
    pbump(static_cast<int>(size - whole));
    return true;
  }

  HANDLE console_;
  char bytes_[SIZE];
  wchar_t wide_[SIZE];
};

}  // namespace

void showUtf8OnConsole() {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return;
  // Never freed: std::cout is flushed once more after every static object is gone.
  static ConsoleBuffer* const buffer = new ConsoleBuffer(console);
  std::cout.flush();
  std::cout.rdbuf(buffer);
}

bool standardOutputIsTerminal() {
  if (!_isatty(_fileno(stdout))) return false;
  // The console shows the colours' escape sequences only once it is asked to.
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  return GetConsoleMode(console, &mode) &&
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

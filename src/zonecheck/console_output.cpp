// zonecheck on a Windows console.
#include "zonecheck/console_output.h"

#ifdef _WIN32
#include <windows.h>

#include <cstring>
#include <iostream>
#include <streambuf>
#endif

std::size_t wholeUtf8Prefix(std::string_view bytes) {
  // The last sequence starts at the last byte that is no continuation byte, at most 3 back.
  std::size_t start = bytes.size();
  while (start > 0 && bytes.size() - start < 3 &&
         (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) {
    --start;
  }
  if (start == 0) return bytes.size();  // no sequence starts here: nothing to wait for
  const auto lead = static_cast<unsigned char>(bytes[start - 1]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return bytes.size() - (start - 1) < length ? start - 1 : bytes.size();
}

#ifdef _WIN32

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

#else

void showUtf8OnConsole() {}  // a terminal takes UTF-8 as it comes

#endif

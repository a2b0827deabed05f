// The command line on Windows: UTF-16 from the system, UTF-8 inside the program.
#include <windows.h>

#include "platform/program_arguments.h"

namespace {

// `text` in code page `codePage`, from UTF-16.
std::string fromWide(const std::wstring& text, UINT codePage) {
  // The conversion call fails on a length of 0, so an empty text is answered here.
  if (text.empty()) return "";
  const int size = static_cast<int>(text.size());
  // This call only counts the bytes; the second one fills them in. With the length given, no
  // terminating null is counted.
  const int bytes =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, converted.data(), bytes, nullptr, nullptr);
  return converted;
}

}  // namespace

std::wstring wideOfUtf8(const std::string& text) {
  if (text.empty()) return L"";
  const int size = static_cast<int>(text.size());
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  // MB_ERR_INVALID_CHARS makes the count 0 for malformed UTF-8, instead of letting U+FFFD replace
  // the bad bytes.
  if (units == 0) return L"";
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), units);
  return wide;
}

std::vector<std::string> utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(fromWide(argv[i], CP_UTF8));
  return arguments;
}

// Goes through UTF-16 to reach the ANSI code page; a path that is no valid UTF-8 comes back
// unchanged.
std::string displayedPath(const std::string& path) {
  const std::wstring wide = wideOfUtf8(path);
  return wide.empty() ? path : fromWide(wide, CP_ACP);
}

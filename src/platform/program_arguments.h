// The command line's arguments as UTF-8, and a path as the program prints it. On Windows the
// system holds the command line in UTF-16: taken so, a path outside the code page still opens.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
// The arguments past the program's name, from wmain()'s UTF-16 to UTF-8.
std::vector<std::string> utf8Arguments(int argc, wchar_t** argv);
// `text` in UTF-16, from UTF-8; empty when it is empty or no valid UTF-8.
std::wstring wideOfUtf8(const std::string& text);
#endif

// A path in UTF-8 as the program prints it: on Windows in the ANSI code page, the bytes a
// plain main()'s argv held; elsewhere as it is.
std::string displayedPath(const std::string& path);

// zonecheck's standard output on a Windows console: its UTF-8 shown as such, whatever the
// console's code page.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the longest start of `bytes` that does not end inside a UTF-8 sequence: what
// can be shown now, while the rest waits for the bytes that complete it.
std::size_t wholeUtf8Prefix(std::string_view bytes);

// On Windows, when standard output is a console, makes std::cout hand the console UTF-16, so
// that it shows zonecheck's UTF-8 whatever its code page; the console itself is left as it
// was. Does nothing elsewhere, or when standard output is no console.
void showUtf8OnConsole();

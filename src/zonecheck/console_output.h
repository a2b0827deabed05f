// zonecheck on a Windows console: its UTF-8 shown as such, whatever the console's code page,
// and a console of its own kept open until a key is pressed.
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

// On Windows, when zonecheck has a console of its own, which closes the moment it ends (it was
// started from Explorer, or a zone file was dropped onto it, rather than typed in a shell):
// asks for a key first, so that the report can be read. Does nothing elsewhere.
void holdOwnConsoleOpen();

// Reading an area file whole, within a bound: no area of thousands of rooms comes near it, and
// a device that never ends (/dev/zero) or a huge file stops there.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_reader.h"

constexpr std::size_t MOST_AREA_BYTES = std::size_t{64} << 20;
// What readAreaFile() gives back, in place of an errno, for a file larger than MOST_AREA_BYTES:
// no errno is negative, and the reader's own refusal is another.
constexpr int AREA_FILE_TOO_LARGE = NOT_A_REGULAR_FILE - 1;

// Reads the file `path`, or standard input when `path` is null, into `bytes` as they stand;
// gives back 0, an errno, or AREA_FILE_TOO_LARGE. `regularOnly` refuses, without waiting, a file
// that is no regular file (a named pipe), for a reader that must never block on one.
int readAreaFile(const char* path, std::string& bytes, bool regularOnly = false);
// Why an area file could not be read: the text of the errno or of AREA_FILE_TOO_LARGE `error`.
std::string areaReadError(int error);

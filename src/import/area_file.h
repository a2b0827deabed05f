// Reading an area file whole, within a bound: no area of thousands of rooms comes near it, and
// a device that never ends (/dev/zero) or a huge file stops there.
#pragma once

#include <cstdint>
#include <string>

constexpr std::size_t MOST_AREA_BYTES = std::size_t{64} << 20;
// What readAreaFile() gives back, in place of an errno, for a file larger than MOST_AREA_BYTES.
constexpr int AREA_FILE_TOO_LARGE = -2;

// Reads the file `path`, or standard input when `path` is null, into `bytes` as they stand;
// gives back 0, an errno, or AREA_FILE_TOO_LARGE.
int readAreaFile(const char* path, std::string& bytes);
// Why an area file could not be read: the text of the errno or of AREA_FILE_TOO_LARGE `error`.
std::string areaReadError(int error);

// Reading an area file whole.
#include "import/area_file.h"

#include <cstring>

#include "platform/text_reader.h"

int readAreaFile(const char* path, std::string& bytes) {
  TextReader reader;
  if (path == nullptr) {
    reader.useStandardInput();
  } else if (!reader.open(path)) {
    return reader.error();
  }
  // Cleared only after the open succeeded: on a failed open the caller's bytes stay as they were.
  bytes.clear();
  constexpr std::size_t BLOCK = std::size_t{1} << 16;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + BLOCK);
    const std::size_t got = reader.readRaw(&bytes[had], BLOCK);
    bytes.resize(had + got);
    // Tested after trimming to what was read, so a file of exactly MOST_AREA_BYTES passes and one
    // byte more stops the loop.
    if (bytes.size() > MOST_AREA_BYTES) return AREA_FILE_TOO_LARGE;
    if (got < BLOCK) break;
  }
  return reader.error();
}

std::string areaReadError(int error) {
  // No errno has this value, so std::strerror must not see it.
  if (error == AREA_FILE_TOO_LARGE)
    return "larger than the " + std::to_string(MOST_AREA_BYTES >> 20) +
           " MiB an area file may hold";
  return std::strerror(error);
}

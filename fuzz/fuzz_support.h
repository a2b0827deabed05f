// What the fuzz targets share: the zone file and standard output in memory, so that a run
// touches no disk and each target runs thousands of inputs a second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/output.h"
#include "platform/text_reader.h"

// What the program printed in this run.
inline std::string& fuzzOutput() {
  static std::string output;
  return output;
}

// Gathers standard output in memory, emptied at each call, and makes `zone.txt` read `zone`
// from memory: through the same reading as a file.
inline void startFuzzRun(std::string_view zone) {
  static const bool captured = (standardOutput().captureInto(&fuzzOutput()), true);
  (void)captured;
  standardOutput().flush();  // what the last run left gathered is not this run's
  fuzzOutput().clear();
  setFileInMemory("zone.txt", std::string(zone));
}

inline std::string_view bytesOf(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

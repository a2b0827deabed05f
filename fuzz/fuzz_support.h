// What both fuzz targets share: a private working folder, and console output thrown away.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/output.h"

// Where the program's standard output goes during a run; each run empties it.
inline std::string& fuzzOutput() {
  static std::string output;
  return output;
}

// Moves into a fresh folder under $TMPDIR (or /tmp) once and gathers standard output in
// memory, thrown away at every call, for the whole run. Corpus and artifact paths given to the
// target must therefore be absolute.
inline void enterFuzzWorkspace() {
  static bool entered = false;
  fuzzOutput().clear();
  if (entered) return;
  entered = true;
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base != nullptr && *base != '\0' ? base : "/tmp");
  folder += "/quorbuilder-fuzz-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0) std::abort();
  standardOutput().captureInto(&fuzzOutput());
}

inline void writeZoneFile(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen("zone.txt", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

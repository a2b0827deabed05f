// What both fuzz targets share: a private working folder, and console output thrown away.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

// Discards everything written to it.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Moves into a fresh folder under $TMPDIR (or /tmp) once and sends std::cout nowhere, for the whole
// run. Corpus and artifact paths given to the target must therefore be absolute.
inline void enterFuzzWorkspace() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base != nullptr && *base != '\0' ? base : "/tmp");
  folder += "/quorbuilder-fuzz-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0) std::abort();
  static NullBuffer nowhere;
  std::cout.rdbuf(&nowhere);
}

inline void writeZoneFile(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen("zone.txt", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

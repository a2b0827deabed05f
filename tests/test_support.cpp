// Test helpers.
#include "test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// Gives tests a private folder that lives as long as its object, whole-file reads and writes in
// binary, and a readable account of where two byte strings part. InTempDir builds on TempDir by
// also moving the process into the folder, and its destructor moves back before the folder is
// deleted. The working directory belongs to the whole process, so code running beside an InTempDir
// is moved too.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorbuilder-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and `pattern` holds the
  // real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Takes the failure silently, as a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

InTempDir::InTempDir() : saved_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir_.path());
}

InTempDir::~InTempDir() { std::filesystem::current_path(saved_); }

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields no characters, hence the empty result.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

std::string visible(const std::string& bytes, std::size_t from, std::size_t count) {
  std::string shown;
  // Both bounds matter: the window may reach past the end of the shorter string.
  for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (c < 32 || c >= 127) {
      static const char HEX[] = "0123456789abcdef";
      shown += "\\x";
      // High half first: byte 0xe9 is shown as \xe9.
      shown += HEX[c >> 4];
      shown += HEX[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace

std::string describeDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  if (at == expected.size() && at == actual.size()) return "no difference";
  std::size_t line = 1;
  // Counts the line feeds before the difference, so a differing LF still belongs to the line it
  // ends.
  for (std::size_t i = 0; i < at; ++i) line += expected[i] == '\n';
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at byte " + std::to_string(at) + " (line " + std::to_string(line) +
         ")\n  expected: ..." + visible(expected, from, 120) + "\n  actual:   ..." +
         visible(actual, from, 120) + "\n  sizes: expected " + std::to_string(expected.size()) +
         ", actual " + std::to_string(actual.size());
}

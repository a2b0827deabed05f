// Test helpers.
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

// Made the way mkdtemp makes one, which not every system has: a random name, until one is new.
TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("quorbuilder-" + std::to_string(random()));
    // create_directory gives false when the folder already exists, which leads to another name,
    // and throws on other failures. A folder that was there before is therefore not adopted, and
    // not deleted later.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("no new temporary folder in " + base.string());
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing; an exception leaving a destructor
  // would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The old folder is saved before the body changes it, and dir_, declared first, already exists by
// then.
InTempDir::InTempDir() : saved_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir_.path());
}

// This body runs before dir_ is destroyed, so the process has left the folder by the time it is
// removed.
InTempDir::~InTempDir() { std::filesystem::current_path(saved_); }

void writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps LF and CR as given. The temporary stream closes at the end of the statement,
  // so the file can be read straight after.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

std::string visible(const std::string& bytes, std::size_t from, std::size_t count) {
  std::string shown;
  for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\\') {
      // Doubled so that a backslash followed by n in the data cannot be taken for a line feed.
      shown += "\\\\";
    } else if (c < 32 || c >= 127) {
      static const char HEX[] = "0123456789abcdef";
      shown += "\\x";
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
  // When one string is the start of the other, `at` stops at the shorter length and only one of
  // these tests holds.
  if (at == expected.size() && at == actual.size()) return "no difference";
  std::size_t line = 1;
  for (std::size_t i = 0; i < at; ++i) line += expected[i] == '\n';
  // Clamped because an unsigned subtraction would wrap: byte 100 shows from 60, byte 10 from 0.
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at byte " + std::to_string(at) + " (line " + std::to_string(line) +
         ")\n  expected: ..." + visible(expected, from, 120) + "\n  actual:   ..." +
         visible(actual, from, 120) + "\n  sizes: expected " + std::to_string(expected.size()) +
         ", actual " + std::to_string(actual.size());
}

// Fuzzes the loader with a zone file that changes between its two passes: the bytes before the
// first SEPARATOR are what the counting pass reads, the rest what the reading pass reads. The
// table must hold what the reading pass's lines make of it, as many as the counting pass
// counted, applied one by one; the statistics are the counting pass's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/console.h"
#include "platform/text_reader.h"
#include "zone/directions.h"
#include "zone/emulator_zone.h"
#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zone/zone_format.h"
#include "zone/zone_loader.h"

namespace {

constexpr std::string_view SEPARATOR = "\n=== second pass ===\n";
// A LONG byte and the byte after it stand for (that byte + 1) KiB of 'h', up to MOST_GROWN
// bytes in all: lines long enough to be read into buffers of their own, from short inputs.
constexpr char LONG = '\x7f';
constexpr std::size_t MOST_GROWN = 1 << 20;

std::string grown(std::string_view bytes) {
  std::string zone;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == LONG && i + 1 < bytes.size() && zone.size() < MOST_GROWN) {
      zone.append((static_cast<unsigned char>(bytes[++i]) + std::size_t{1}) * 1024, 'h');
    } else {
      zone += bytes[i];
    }
  }
  return zone;
}

// The first `count` lines of `bytes`, each without its LF and the CR before it; empty lines
// where `bytes` has fewer.
std::vector<std::string> firstLines(const std::string& bytes, std::size_t count) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() < count) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) break;
    std::size_t end = lf;
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back(bytes.substr(start, end - start));
    start = lf + 1;
  }
  lines.resize(count);
  return lines;
}

bool sameRoom(const Room& a, const Room& b) {
  if (a.name != b.name || a.description != b.description || a.sector != b.sector) return false;
  for (const DirectionInfo& d : DIRECTIONS) {
    if (a.*d.exit != b.*d.exit || a.*d.doorExists != b.*d.doorExists ||
        a.*d.doorName != b.*d.doorName || a.*d.key != b.*d.key)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = bytesOf(data, size);
  const std::size_t split = bytes.find(SEPARATOR);
  if (split == std::string_view::npos) return 0;
  const std::string counted = grown(bytes.substr(0, split));
  const std::string read = grown(bytes.substr(split + SEPARATOR.size()));

  // What the lines make of the table, applied without the loader.
  const auto lineCount = static_cast<int64_t>(std::count(counted.begin(), counted.end(), '\n'));
  resetRooms();
  zoneNumber = 0;
  const auto kept = static_cast<std::size_t>(std::min<int64_t>(lineCount, MAX_ZONE_LINES));
  for (const std::string& line : firstLines(read, kept))
    applyFileLine(splitZoneLine(line), lineCount, rooms, zoneNumber);
  const std::vector<Room> expected(std::begin(rooms), std::end(rooms));
  const int32_t expectedZoneNumber = zoneNumber;

  startFuzzRun("");
  setFileOpensInMemory("zone.txt", {counted, read});
  setConsoleInput("");
  resetRooms();
  zoneNumber = 0;
  loadZone("zone.txt");

  std::size_t crLfs = 0;
  for (std::size_t at = counted.find("\r\n"); at != std::string::npos;
       at = counted.find("\r\n", at + 2))
    ++crLfs;
  const std::string statistics =
      "Number of Lines: " + std::to_string(lineCount - 1) +
      "\tFile: zone.txt\nNumber of Characters: " + std::to_string(counted.size() - crLfs) + "\n\n";
  if (fuzzOutput().compare(0, statistics.size(), statistics) != 0) std::abort();
  if (zoneNumber != expectedZoneNumber) std::abort();
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!sameRoom(expected[static_cast<std::size_t>(r)], rooms[r])) std::abort();
  }
  return 0;
}

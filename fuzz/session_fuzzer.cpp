// Fuzzes a whole session: the bytes before the first SEPARATOR are the zone file, the rest is
// the typed input; start-up and the command loop run in-process until the input ends.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/console.h"
#include "shell/command_loop.h"
#include "zone/emulator_zone.h"

namespace {

constexpr std::string_view SEPARATOR = "\n=== input ===\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = bytesOf(data, size);
  const std::size_t split = bytes.find(SEPARATOR);
  const std::string_view zone = bytes.substr(0, split);
  const std::string_view input =
      split == std::string_view::npos ? std::string_view() : bytes.substr(split + SEPARATOR.size());
  startFuzzRun(zone);
  setConsoleInput(std::string(input));
  zoneNumber = 0;                     // as at program start
  if (runShell() != 0) std::abort();  // nothing here can fail to read or write
  return 0;
}

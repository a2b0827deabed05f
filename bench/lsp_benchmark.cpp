// The language server's cost: the time from a one-character change of a 1000-line zone to
// its published diagnostics, and the memory each open document takes. Prints the figures and
// PASS or FAIL for the time's target.
//   lsp_benchmark [CHANGES]   (default 300 changes)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lsp_client.h"

using nlohmann::json;

namespace {

constexpr double TARGET_MS = 5.0;

// 1000 lines, every room key in use: the zone number and 37 rooms of 27 keys each, as the
// emulator's own benchmark has them.
std::string largestZone() {
  std::string zone = "ZoneNumber\t42\n";
  const char* exits[] = {"West", "East", "North", "South", "Up", "Down"};
  const char* doors[] = {"North", "East", "South", "West", "Up", "Down"};
  for (int r = 0; r < 37; ++r) {
    const std::string n = std::to_string(r);
    zone += n + "Name\tRoom " + n + "\n" + n + "Description\tThe description of room " + n + ".\n" +
            n + "Sector\tInside\n";
    for (int i = 0; i < 6; ++i)
      zone += n + exits[i] + "\t" + std::to_string((r + i + 1) % 37) + "\n";
    for (int i = 0; i < 6; ++i) {
      zone += n + doors[i] + "DoorExists\tTrue\n" + n + doors[i] + "DoorName\t" + doors[i] +
              " door\n" + n + doors[i] + "Key\t" + std::to_string(1000 + r) + "\n";
    }
  }
  return zone;
}

// The server's resident memory in kilobytes.
long residentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const std::string zone = largestZone();
  LspClient client;
  client.initialize();
  const std::string uri = "file:///bench/zone.txt";
  client.open(uri, zone);

  // Line 2 is "0Description\tThe description of room 0.": its last character turns from '.'
  // to '!' and back, a change that leaves the findings as they are but is checked anew.
  std::vector<double> ms;
  for (int i = 0; i < changes; ++i) {
    const json range = {{"start", {{"line", 2}, {"character", 37}}},
                        {"end", {{"line", 2}, {"character", 38}}}};
    const auto start = std::chrono::steady_clock::now();
    client.notify("textDocument/didChange",
                  {{"textDocument", {{"uri", uri}, {"version", i + 2}}},
                   {"contentChanges", {{{"range", range}, {"text", i % 2 == 0 ? "!" : "."}}}}});
    const json published = client.nextNotification("textDocument/publishDiagnostics");
    const auto end = std::chrono::steady_clock::now();
    if (published.is_null()) {
      std::fprintf(stderr, "lsp_benchmark: no diagnostics after change %d\n", i + 1);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const double p90 = ms[ms.size() * 9 / 10];

  // Memory: the same zone opened again and again under other names.
  constexpr int DOCUMENTS = 50;
  const long before = residentKilobytes(client.pid());
  for (int i = 0; i < DOCUMENTS; ++i)
    client.open("file:///bench/copy" + std::to_string(i) + ".txt", zone);
  const long after = residentKilobytes(client.pid());

  long lines = 0;
  for (const char c : zone) lines += c == '\n';
  std::printf("one-character change of a %ld-line zone to its published diagnostics, %d changes:\n",
              lines, changes);
  std::printf("  median %.2f ms, 90th percentile %.2f ms, fastest %.2f ms, slowest %.2f ms\n",
              median, p90, ms.front(), ms.back());
  std::printf("memory per open document of that zone: %.0f KB (%d documents: %ld KB to %ld KB)\n",
              static_cast<double>(after - before) / DOCUMENTS, DOCUMENTS, before, after);
  const bool pass = median <= TARGET_MS;
  std::printf("%s: median %.2f ms, target at most %.1f ms\n", pass ? "PASS" : "FAIL", median,
              TARGET_MS);
  client.call("shutdown", nullptr);
  client.notify("exit", nullptr);
  return pass ? 0 : 1;
}

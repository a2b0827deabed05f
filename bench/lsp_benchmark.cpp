// The language server's cost: the time from a one-character change of a 1000-line zone to
// its published diagnostics, and the memory each open document takes. Prints the figures and
// PASS or FAIL for the time's target.
//   lsp_benchmark [CHANGES [ZONE_FILE]]   (default 300 changes; a ZONE_FILE is measured too,
//                                         for information)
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

struct Timing {
  std::size_t findings = 0;
  std::vector<double> ms;  // sorted
  double median() const { return ms[ms.size() / 2]; }
};

// Opens `zone` as `uri` and changes the last character of its first Description line `changes`
// times, there and back: a change that leaves the findings as they are, but is checked anew.
bool timeChanges(LspClient& client, const std::string& uri, const std::string& zone, int changes,
                 Timing& timing) {
  timing.findings = client.open(uri, zone)["params"]["diagnostics"].size();
  int64_t line = 0;
  std::size_t start = 0;
  for (; start < zone.size(); ++line) {
    const std::size_t end = zone.find('\n', start);
    if (end == std::string::npos) return false;
    const std::string text = zone.substr(start, end - start);
    if (text.find("Description\t") != std::string::npos && text.size() > 1 &&
        static_cast<unsigned char>(text.back()) < 0x80)
      break;
    start = end + 1;
  }
  const std::size_t end = zone.find('\n', start);
  if (end == std::string::npos) return false;
  const auto last = static_cast<int64_t>(end - start) - 1;
  const std::string original(1, zone[end - 1]);
  for (int i = 0; i < changes; ++i) {
    const json range = {{"start", {{"line", line}, {"character", last}}},
                        {"end", {{"line", line}, {"character", last + 1}}}};
    const auto began = std::chrono::steady_clock::now();
    client.notify(
        "textDocument/didChange",
        {{"textDocument", {{"uri", uri}, {"version", i + 2}}},
         {"contentChanges", {{{"range", range}, {"text", i % 2 == 0 ? "!" : original}}}}});
    const json published = client.nextNotification("textDocument/publishDiagnostics");
    const auto ended = std::chrono::steady_clock::now();
    if (published.is_null()) return false;
    timing.ms.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
  }
  std::sort(timing.ms.begin(), timing.ms.end());
  return true;
}

void report(const std::string& what, const std::string& zone, int changes, const Timing& t) {
  long lines = 0;
  for (const char c : zone) lines += c == '\n';
  std::printf(
      "one-character change of %s (%ld lines, %zu findings) to its published diagnostics, %d "
      "changes:\n",
      what.c_str(), lines, t.findings, changes);
  std::printf("  median %.2f ms, 90th percentile %.2f ms, fastest %.2f ms, slowest %.2f ms\n",
              t.median(), t.ms[t.ms.size() * 9 / 10], t.ms.front(), t.ms.back());
}

}  // namespace

int run(int argc, char** argv) {
  const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const std::string zone = largestZone();
  LspClient client;
  client.initialize();
  Timing timing;
  if (!timeChanges(client, "file:///bench/zone.txt", zone, changes, timing)) {
    std::fprintf(stderr, "lsp_benchmark: no diagnostics after a change\n");
    return 1;
  }
  report("a zone with every key in use", zone, changes, timing);
  if (argc > 2) {
    std::ifstream file(argv[2], std::ios::binary);
    const std::string other((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    Timing otherTiming;
    if (!timeChanges(client, "file:///bench/other.txt", other, changes, otherTiming)) {
      std::fprintf(stderr, "lsp_benchmark: %s has no Description line to change\n", argv[2]);
      return 1;
    }
    report(argv[2], other, changes, otherTiming);
  }
  const double median = timing.median();

  // Memory: the same zone opened again and again under other names.
  constexpr int DOCUMENTS = 50;
  const long before = residentKilobytes(client.pid());
  for (int i = 0; i < DOCUMENTS; ++i)
    client.open("file:///bench/copy" + std::to_string(i) + ".txt", zone);
  const long after = residentKilobytes(client.pid());

  std::printf(
      "memory per open document of the first zone: %.0f KB (%d documents: %ld KB to %ld KB)\n",
      static_cast<double>(after - before) / DOCUMENTS, DOCUMENTS, before, after);
  const bool pass = median <= TARGET_MS;
  std::printf("%s: median %.2f ms, target at most %.1f ms\n", pass ? "PASS" : "FAIL", median,
              TARGET_MS);
  client.call("shutdown", nullptr);
  client.notify("exit", nullptr);
  return pass ? 0 : 1;
}

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lsp_benchmark: %s\n", error.what());
    return 1;
  }
}

// The language server's cost: the time from a one-character change of a 1000-line zone to
// its published diagnostics, the semantic tokens of that zone, the memory each open document
// takes, and workspace symbols over a world of 600 zone files: the time to index them, a
// query's time and the index's memory. Prints the figures and PASS or FAIL for each time's
// target.
//   lsp_benchmark [CHANGES [ZONE_FILE]]   (default 300 changes; a ZONE_FILE is measured too,
//                                         for information)
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "lsp_client.h"

using nlohmann::json;

namespace {

constexpr double TARGET_MS = 5.0;           // a change to its diagnostics; the tokens
constexpr double INDEX_TARGET_MS = 1000.0;  // 600 zone files indexed
constexpr double QUERY_TARGET_MS = 20.0;    // a workspace/symbol query
constexpr int WORLD_ZONES = 600;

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

double medianOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

template <typename Call>
double msOf(Call&& call) {
  const auto began = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
      .count();
}

// The median time of `rounds` requests for the semantic tokens of the document `uri`.
double tokensMs(LspClient& client, const std::string& uri, int rounds, std::size_t& tokens) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    json answer;
    ms.push_back(msOf([&] {
      answer = client.call("textDocument/semanticTokens/full", {{"textDocument", {{"uri", uri}}}});
    }));
    tokens = answer["result"]["data"].size() / 5;
  }
  return medianOf(ms);
}

// A world of zone files as converted zones are: grids of 20 to 99 rooms with names,
// descriptions, a Sector, doors and a few one-way exits, in folders of 50. Room 0 of each is
// the zone's gate, so that a query for the gates counts the files indexed.
void writeWorld(const std::filesystem::path& root) {
  std::mt19937 random(22);
  for (int z = 0; z < WORLD_ZONES; ++z) {
    const auto folder = root / ("region" + std::to_string(z / 50));
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / ("zone" + std::to_string(z) + ".zone"), std::ios::binary);
    const int rooms = 20 + static_cast<int>(random() % 80), width = 8;
    file << "ZoneNumber\t" << z << "\n";
    for (int r = 0; r < rooms; ++r) {
      file << r << "Name\t"
           << (r == 0 ? "Gate of zone " : "Room " + std::to_string(r) + " of zone ") << z << "\n"
           << r << "Description\tA room of zone " << z << ", much like the others.\n"
           << r << "Description\tIts walls are grey and its floor is stone.\n"
           << r << "Sector\tInside\n";
      if (r % width != width - 1 && r + 1 < rooms)
        file << r << "East\t" << r + 1 << "\n" << r + 1 << "West\t" << r << "\n";
      if (r + width < rooms)
        file << r << "South\t" << r + width << "\n" << r + width << "North\t" << r << "\n";
      if (r % 17 == 5)
        file << r << "EastDoorExists\tTrue\n"
             << r << "EastDoorName\tdoor\n"
             << r << "EastKey\t" << 1000 + r << "\n";
    }
  }
}

std::size_t symbolsFound(LspClient& client, const std::string& query) {
  return client.call("workspace/symbol", {{"query", query}})["result"].size();
}

// Workspace symbols over the world: the time from initialize to every file indexed, then the
// median time of queries, narrow and broad, and the memory the index takes. False on a failure.
bool timeWorkspace(double& indexMs, double& queryMs) {
  char pattern[] = "/tmp/lsp_benchmark.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  const std::filesystem::path root = pattern;
  writeWorld(root);
  bool indexed = false;
  {
    LspClient client;
    const long before = residentKilobytes(client.pid());
    const auto began = std::chrono::steady_clock::now();
    client.call("initialize",
                {{"processId", nullptr},
                 {"rootUri", nullptr},
                 {"workspaceFolders", {{{"uri", "file://" + root.string()}, {"name", "world"}}}},
                 {"capabilities", json::object()}});
    client.notify("initialized", json::object());
    while (std::chrono::steady_clock::now() - began < std::chrono::seconds(60)) {
      if (symbolsFound(client, "gate of zone") == WORLD_ZONES) {
        indexed = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    indexMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    const long after = residentKilobytes(client.pid());
    std::vector<double> narrow, broad;
    std::size_t narrowFound = 0, broadFound = 0;
    for (int i = 0; i < 100; ++i) {
      narrow.push_back(msOf([&] { narrowFound = symbolsFound(client, "room 42 of zone 7"); }));
      broad.push_back(msOf([&] { broadFound = symbolsFound(client, "room 4"); }));
    }
    queryMs = std::max(medianOf(narrow), medianOf(broad));
    std::printf(
        "workspace symbols over %d zone files: indexed in %.0f ms; a query %.2f ms "
        "(%zu found), a broad one %.2f ms (%zu found, the most one answer gives)\n",
        WORLD_ZONES, indexMs, medianOf(narrow), narrowFound, medianOf(broad), broadFound);
    std::printf("  memory of the index: %ld KB (%ld KB to %ld KB), %.1f KB a file\n",
                after - before, before, after, static_cast<double>(after - before) / WORLD_ZONES);
    client.call("shutdown", nullptr);
    client.notify("exit", nullptr);
  }
  std::error_code error;
  std::filesystem::remove_all(root, error);
  return indexed;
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
  std::size_t tokens = 0;
  const double tokensMedian = tokensMs(client, "file:///bench/zone.txt", changes, tokens);
  std::printf("semantic tokens of a zone with every key in use: %zu tokens, median %.2f ms\n",
              tokens, tokensMedian);
  client.call("shutdown", nullptr);
  client.notify("exit", nullptr);

  double indexMs = 0, queryMs = 0;
  const bool indexed = timeWorkspace(indexMs, queryMs);
  const struct {
    const char* what;
    double ms, target;
  } targets[] = {
      {"a change to its diagnostics, median", median, TARGET_MS},
      {"semantic tokens, median", tokensMedian, TARGET_MS},
      {"600 zone files indexed", indexed ? indexMs : 1e9, INDEX_TARGET_MS},
      {"a workspace/symbol query, median", queryMs, QUERY_TARGET_MS},
  };
  bool pass = true;
  for (const auto& t : targets) {
    const bool met = t.ms <= t.target;
    pass = pass && met;
    std::printf("%s: %s %.2f ms, target at most %.1f ms\n", met ? "PASS" : "FAIL", t.what, t.ms,
                t.target);
  }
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

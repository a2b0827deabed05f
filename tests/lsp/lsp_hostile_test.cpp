// zonecheck --lsp on documents of a size no editor should send, and changes of more edits than
// any: what the server holds, and how long it takes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "lsp_client.h"

using nlohmann::json;

// Under the sanitizers no count of memory or time holds: their allocator keeps memory given
// back for a while, and each allocation takes many times as long.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_SANITIZERS 1
#endif
#endif

namespace {

const std::string URI = "file:///zones/huge.txt";

json range(int64_t line, int64_t from, int64_t to) {
  return {{"start", {{"line", line}, {"character", from}}},
          {"end", {{"line", line}, {"character", to}}}};
}

// The server's resident memory, in bytes.
long residentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
  return 0;
}

}  // namespace

// Only the first 1000 lines count for the checks: the rest of a huge document is held as its
// text, not as an index of its lines, and a position far past them still maps right.
TEST(LspHostileInput, HoldsADocumentOfThirtyMillionLinesAsLittleMoreThanItsText) {
#ifdef UNDER_SANITIZERS
  GTEST_SKIP() << "the sanitizers' allocator keeps what is given back";
#endif
  // Another server (the Windows build under wine) keeps its freed heap in its own process, which
  // this measures from outside.
  if (std::getenv("LSP_TEST_SERVER") != nullptr)
    GTEST_SKIP() << "the memory is measured of the native server only";
  constexpr long LINES = 30'000'000;  // 30 MB of text, 60 MB of JSON
  LspClient client;
  client.initialize();
  const json opened = client.open(URI, std::string(LINES, '\n'));
  ASSERT_TRUE(opened.contains("params")) << "no diagnostics for the document";
  const long held = residentBytes(client.pid());
  std::cout << "[ measure  ] " << held / (1 << 20) << " MiB held with the document open"
            << std::endl;
  EXPECT_LT(held, 256L << 20);
  // A room's name typed two million lines down: the note that it is defined only past the
  // lines the emulator reads points there.
  client.notify(
      "textDocument/didChange",
      {{"textDocument", {{"uri", URI}, {"version", 2}}},
       {"contentChanges", {{{"range", range(2'000'000, 0, 0)}, {"text", "5Name\tFar"}}}}});
  const json published = client.nextNotification("textDocument/publishDiagnostics");
  bool found = false;
  for (const json& diagnostic : published["params"]["diagnostics"]) {
    for (const json& note : diagnostic.value("relatedInformation", json::array())) {
      if (note["message"].get<std::string>().find("room 5 is defined only here") == 0) {
        found = true;
        EXPECT_EQ(range(2'000'000, 0, 9), note["location"]["range"]);
      }
    }
  }
  EXPECT_TRUE(found) << published.dump().substr(0, 2000);
  EXPECT_LT(residentBytes(client.pid()), 256L << 20);
}

// A change of many edits costs about their number and the document's size: 100,000
// one-character edits in random places of a 2 MB document, each at positions in the text the
// edits before it left.
TEST(LspHostileInput, MakesAHundredThousandEditsOfOneChangeInLittleTime) {
  std::string text;
  for (int line = 0; text.size() < 2'000'000; ++line)
    text += std::to_string(line % 150) +
            "Description\tA long road, \xC3\xA9 and \xF0\x9F\x98\x80 " + std::to_string(line) +
            (line % 3 == 0 ? "\r\n" : "\n");
  std::vector<std::size_t> starts = {0};  // of each line
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  starts.pop_back();  // the empty text after the last LF
  LspClient client;
  client.initialize();
  client.open(URI, text);
  // Each edit replaces one of the first ASCII letters of a line ("Description" starts after at
  // most 3 digits): the same bytes before and after, so each line's offsets stay.
  std::mt19937 random(32);
  json changes = json::array();
  std::string expected = text;
  for (int i = 0; i < 100'000; ++i) {
    const std::size_t line = random() % starts.size();
    const std::size_t at = expected.find('D', starts[line]) + 1 + random() % 10;
    const auto character = static_cast<int64_t>(at - starts[line]);
    const std::string typed(1, static_cast<char>('a' + random() % 26));
    expected[at] = typed[0];
    changes.push_back(
        {{"range", range(static_cast<int64_t>(line), character, character + 1)}, {"text", typed}});
  }
  const auto began = std::chrono::steady_clock::now();
  client.notify("textDocument/didChange",
                {{"textDocument", {{"uri", URI}, {"version", 2}}}, {"contentChanges", changes}});
  json changed =
      client.nextNotification("textDocument/publishDiagnostics", std::chrono::seconds(60));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "[ measure  ] 100000 edits of one change in " << seconds << " s" << std::endl;
#ifndef UNDER_SANITIZERS  // which make each of the JSON's million allocations slow
  EXPECT_LT(seconds, 5.0);
#endif
  // The text is what the edits make, past the lines the checks read too: saved with that
  // text, the document is not checked again, as a save that changes nothing is not.
  ASSERT_TRUE(changed.contains("params"));
  client.notify("textDocument/didSave", {{"textDocument", {{"uri", URI}}}, {"text", expected}});
  EXPECT_TRUE(client.call("textDocument/documentSymbol", {{"textDocument", {{"uri", URI}}}})
                  .contains("result"));
  EXPECT_EQ(json(), client.nextNotification("textDocument/publishDiagnostics",
                                            std::chrono::milliseconds(0)))
      << "the text after the edits is not the one they make";
}

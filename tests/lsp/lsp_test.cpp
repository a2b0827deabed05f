// zonecheck --lsp through a client of the tests' own: the lifecycle, text sync, every feature,
// and input that is wrong in every way a client could get it wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

#include "lsp_client.h"
#include "run_program.h"
#include "test_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string URI = "file:///zones/harbour.txt";

// A small zone: rooms 0 to 3, a one-way exit, a free slot, a mistyped key.
const std::string ZONE =
    "ZoneNumber\t12\n"         // 0
    "0Name\tHall\n"            // 1
    "0Description\tA hall.\n"  // 2
    "0North\t1\n"              // 3
    "0East\t2\n"               // 4
    "1Name\tYard\n"            // 5
    "1Description\tA yard.\n"  // 6
    "1South\t0\n"              // 7
    "1Descripton\tWet.\n"      // 8
    "2Name\tMill Street\n"     // 9
    "2Description\tFlour.\n"   // 10
    "2Up\t7\n"                 // 11
    "3Name\tAttic\n"           // 12
    "3Description\tDust.\n"    // 13
    "3Down\t2\n";              // 14

json range(int64_t line, int64_t from, int64_t to) {
  return {{"start", {{"line", line}, {"character", from}}},
          {"end", {{"line", line}, {"character", to}}}};
}

// The text after `edits` (TextEdits on ASCII text, where a character is a byte), applied
// from the last to the first.
std::string applied(std::string text, const json& edits) {
  // The protocol's lines end at LF, CR LF and a lone CR.
  const auto offsetOf = [&](const json& position) {
    std::size_t offset = 0;
    for (int64_t line = 0; line < position["line"].get<int64_t>(); ++line) {
      offset = text.find_first_of("\r\n", offset);
      // CR LF is passed as one line end; a CR or LF by itself is one character.
      offset += text.compare(offset, 2, "\r\n") == 0 ? 2 : 1;
    }
    return offset + position["character"].get<std::size_t>();
  };
  std::vector<std::pair<std::size_t, json>> ordered;
  // All start offsets are taken from the text before any edit, which is what the protocol's
  // positions refer to.
  for (const json& edit : edits) ordered.emplace_back(offsetOf(edit["range"]["start"]), edit);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [from, edit] : ordered) {
    // The end can be looked up in the partly edited text, because the edits made so far all start
    // further on and, as edits may not overlap, leave this range alone.
    const std::size_t to = offsetOf(edit["range"]["end"]);
    text.replace(from, to - from, edit["newText"].get<std::string>());
  }
  return text;
}

// Each test gets its own initialized server with no document open; most open one through
// diagnostics().
class Lsp : public testing::Test {
 protected:
  void SetUp() override { client.initialize(); }
  // Opens `text` under URI and returns the findings published for it, so the server has checked
  // the document by the time this returns.
  json diagnostics(const std::string& text) {
    return client.open(URI, text)["params"]["diagnostics"];
  }
  // A missing result is recorded as a failure and returned as null; a result that is null passes,
  // as the server answers so where there is nothing to show.
  json result(const std::string& method, const json& params) {
    const json response = client.call(method, params);
    EXPECT_TRUE(response.contains("result")) << response.dump();
    return response.value("result", json());
  }
  LspClient client;
};

}  // namespace

// ---- lifecycle

TEST(LspLifecycle, ExitsWithZeroOnlyAfterShutdown) {
  {
    LspClient client;
    client.initialize();
    EXPECT_EQ(json(nullptr), client.call("shutdown", nullptr)["result"]);
    // After shutdown only exit is left.
    EXPECT_EQ(-32600, client.call("textDocument/hover", at(URI, 0, 0))["error"]["code"]);
    // With shutdown asked for first, exit ends the server with 0. The next two cases leave
    // shutdown out and get 1, as the protocol lays down.
    client.notify("exit", nullptr);
    EXPECT_EQ(0, client.exitStatus());
  }
  {
    LspClient client;
    client.initialize();
    client.notify("exit", nullptr);
    EXPECT_EQ(1, client.exitStatus());
  }
  {
    LspClient client;  // exit before initialize
    client.notify("exit", nullptr);
    EXPECT_EQ(1, client.exitStatus());
  }
  {
    LspClient client;
    client.initialize();
    // The header promises 100 bytes and 10 follow, so the server is still waiting for the rest
    // when its input closes. It has to stop with an error then, not wait on.
    client.sendRaw("Content-Length: 100\r\n\r\n{\"jsonrpc\"");  // input ends inside a message
    client.closeInput();
    EXPECT_EQ(1, client.exitStatus());
  }
}

TEST(LspLifecycle, AnswersNothingButInitializeFirst) {
  LspClient client;
  // This is the protocol's code for a server that is not yet initialized.
  EXPECT_EQ(-32002, client.call("textDocument/hover", at(URI, 0, 0))["error"]["code"]);
  // A notification gets no answer, so whether this one was dropped shows only later, when the
  // hover finds no open document.
  client.notify("textDocument/didOpen",
                {{"textDocument", {{"uri", URI}, {"version", 1}, {"text", ZONE}}}});
  const json result = client.initialize()["result"];
  // A second initialize is refused as an invalid request and leaves the session working, as the
  // checks after it show.
  EXPECT_EQ(-32600, client.call("initialize", {{"capabilities", json::object()}})["error"]["code"]);
  // The document opened too early was dropped.
  EXPECT_EQ(-32602, client.call("textDocument/hover", at(URI, 0, 0))["error"]["code"]);
  const json& capabilities = result["capabilities"];
  EXPECT_EQ("utf-16", capabilities["positionEncoding"]);
  // The 2 stands for incremental sync: the client may send just the changed ranges.
  EXPECT_EQ(2, capabilities["textDocumentSync"]["change"]);
  for (const char* provider : {"hoverProvider", "definitionProvider", "referencesProvider",
                               "documentSymbolProvider", "inlayHintProvider"})
    EXPECT_EQ(true, capabilities[provider]) << provider;
  EXPECT_EQ(true, capabilities["renameProvider"]["prepareProvider"]);
  EXPECT_EQ("zonecheck", result["serverInfo"]["name"]);
}

TEST(LspLifecycle, CountsPositionsInUtf8WhereTheClientOffersIt) {
  // The key's range ends after "😀Name": 6 UTF-16 units, 8 bytes.
  const std::string zone = "\xF0\x9F\x98\x80Name\tx\n";
  const struct {
    json capabilities;
    // The emoji takes two UTF-16 units or four bytes and "Name" four of either, hence 6 or 8. The
    // loop also reads from this number which encoding the server must name.
    int64_t end;
    std::string where;  // where the answer names the encoding
  } cases[] = {
      {json::object(), 6, "/capabilities/positionEncoding"},
      {{{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}},
       8,
       "/capabilities/positionEncoding"},
      {{{"offsetEncoding", {"utf-8", "utf-16"}}}, 8, "/offsetEncoding"},  // Neovim 0.7
  };
  for (const auto& c : cases) {
    LspClient client;
    // The encoding is settled in this exchange, so each case needs a new server.
    const json result = client.initialize(c.capabilities)["result"];
    EXPECT_EQ(c.end == 8 ? "utf-8" : "utf-16", result[json::json_pointer(c.where)]) << c.where;
    const json published = client.open(URI, zone)["params"]["diagnostics"];
    // Stops before the first finding is read from an empty list.
    ASSERT_FALSE(published.empty());
    EXPECT_EQ("unknown-key", published[0]["code"]);
    EXPECT_EQ(c.end, published[0]["range"]["end"]["character"]) << c.capabilities.dump();
  }
}

// A lone CR ends a line for the protocol, and stays within its line for the editors of the
// Vim and Emacs families: positions count as the client's editor counts them.
TEST(LspLifecycle, CountsLinesAsTheClientsEditorDoes) {
  const std::string zone = "0Name\tHall\r\r\n0Nort\t1\n";  // saved twice as CR LF
  const struct {
    json clientInfo;
    int64_t line;  // of the unknown key "0Nort"
  } cases[] = {
      {{{"name", "Visual Studio Code"}, {"version", "1.96"}}, 2},
      {{{"name", "helix"}}, 2},
      {{{"name", "Neovim"}, {"version", "0.7.2"}}, 1},
      {{{"name", "vim-lsp"}}, 1},
      {nullptr, 1},  // Emacs's eglot sends no clientInfo
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clientInfo.dump());
    LspClient client;
    client.initialize(json::object(), c.clientInfo);
    const json published = client.open(URI, zone)["params"]["diagnostics"];
    // Without this flag a server that reported no unknown key at all would pass the loop
    // unnoticed.
    bool found = false;
    for (const json& d : published) {
      if (d["code"] != "unknown-key") continue;
      found = true;
      EXPECT_EQ(c.line, d["range"]["start"]["line"]);
    }
    EXPECT_TRUE(found) << published.dump();
    // An edit in the client's lines lands on the bytes it means: "0Nort" becomes "0North".
    client.notify("textDocument/didChange", {{"textDocument", {{"uri", URI}, {"version", 2}}},
                                             {"contentChanges",
                                              {{{"range",
                                                 {{"start", {{"line", c.line}, {"character", 5}}},
                                                  {"end", {{"line", c.line}, {"character", 5}}}}},
                                                {"text", "h"}}}}});
    const json after = client.nextNotification("textDocument/publishDiagnostics");
    // Other findings may remain, but not this one: had the "h" landed on another line, "0Nort"
    // would still be there.
    for (const json& d : after["params"]["diagnostics"]) EXPECT_NE("unknown-key", d["code"]);
  }
}

// ---- diagnostics

namespace {

// The form into which both the program's printed rows and the server's JSON are brought, so that
// the two lists can be compared whole.
struct Finding {
  int64_t line;  // the protocol's line, from 0
  std::string severity, code, message;
  // Each note's line and message, in the order given; the order counts in the comparison.
  std::vector<std::pair<int64_t, std::string>> notes;
  bool operator==(const Finding& o) const {
    return line == o.line && severity == o.severity && code == o.code && message == o.message &&
           notes == o.notes;
  }
};

// GoogleTest prints findings through this when two lists differ; without it a failure would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Finding& f) {
  out << f.line << " " << f.severity << " [" << f.code << "] " << f.message;
  for (const auto& [line, message] : f.notes) out << "\n    note " << line << ": " << message;
  return out;
}

// The protocol's line of the start of the zone's line `number` (from 1): LF, CR LF and a lone
// CR end its lines.
int64_t protocolLine(const std::string& bytes, int64_t number) {
  std::size_t offset = 0;
  for (int64_t line = 1; line < number; ++line) {
    const std::size_t lf = bytes.find('\n', offset);
    // With fewer lines than asked for, the offset stays at the start of the last one.
    if (lf == std::string::npos) break;
    offset = lf + 1;
  }
  int64_t lines = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    // The CR of a CR LF is passed over here, as its LF is counted in the next round; a CR at the
    // very end of the bytes counts by itself.
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
      ++lines;
  }
  return lines;
}

// `zonecheck zone.txt` on `bytes`, in the protocol's lines.
std::vector<Finding> zonecheckFindings(const std::string& bytes) {
  // Runs the real program on a file in a directory of its own and reads its findings back from the
  // rows it prints.
  TempDir dir;
  writeFile(dir.file("zone.txt"), bytes);
  Invocation invocation;
  invocation.program = ZONECHECK_EXE;
  // The bare name, together with the working directory, makes each row begin with "zone.txt:",
  // which the expression below asks for.
  invocation.arguments = {"zone.txt"};
  invocation.workDir = dir.path();
  invocation.output = dir.file("out");
  invocation.errors = dir.file("err");
  runProgram(invocation);
  // The groups are the line, the severity, the message and the optional name after "-W". The
  // message is matched as short as possible, so that a closing "[-Wone-way-exit]" goes to the last
  // group and does not stay in the message.
  static const std::regex row(
      R"(zone\.txt:(\d+): (error|warning|note): (.*?)(?: \[-W([a-z0-9-]+)\])?)");
  static const std::regex errorName(R"(^\| `([a-z0-9-]+)` \|)");
  std::vector<Finding> findings;
  std::istringstream text(readFile(dir.file("out")));
  for (std::string line; std::getline(text, line);) {
    std::smatch match;
    // Rows of any other form, such as a summary, are passed over.
    if (!std::regex_match(line, match, row)) continue;
    const int64_t at = protocolLine(bytes, std::stoll(match[1]));
    if (match[2] == "note") {
      // A note belongs to the finding printed just before it, so the first row that matches must
      // not be a note.
      findings.back().notes.emplace_back(at, match[3]);
    } else {
      // Where the row has no "-W" name the fourth group is empty, and so is the code.
      findings.push_back({at, match[2], match[4], match[3], {}});
    }
  }
  return findings;
}

// Lets the JSON library judge: its dump() throws on a string that is not valid UTF-8.
bool isUtf8(const std::string& bytes) {
  try {
    (void)json(bytes).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

}  // namespace

TEST(LspDiagnostics, AreZonechecksFindingsOnTheSameBytes) {
  // Counts the cases really compared, so that an empty or moved directory cannot make the test
  // pass; the last line asks for more than 30.
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(E2E_CASES_DIR) / "zonecheck")) {
    const fs::path zone = entry.path() / "zone.txt";
    if (!fs::is_regular_file(zone)) continue;
    const std::string bytes = readFile(zone.string());
    if (!isUtf8(bytes)) continue;  // no editor holds such a text: see the Latin-1 test
    std::vector<Finding> expected = zonecheckFindings(bytes);
    // A new server for each case, so nothing of the zone before can show in its findings.
    LspClient client;
    client.initialize();
    std::vector<Finding> published;
    const json diagnostics = client.open(URI, bytes)["params"]["diagnostics"];
    for (const json& d : diagnostics) {
      EXPECT_EQ("zonecheck", d["source"]);
      // The protocol's severity 1 is an error; everything else is taken as a warning here, and the
      // comparison with the program's rows shows whether that was right.
      Finding f{d["range"]["start"]["line"],
                d["severity"] == 1 ? "error" : "warning",
                d["code"],
                d["message"],
                {}};
      for (const json& note : d.value("relatedInformation", json::array())) {
        EXPECT_EQ(URI, note["location"]["uri"]);
        f.notes.emplace_back(note["location"]["range"]["start"]["line"], note["message"]);
      }
      published.push_back(f);
    }
    // zonecheck names no code for an error; the protocol's has the check's name.
    for (std::size_t i = 0; i < expected.size() && i < published.size(); ++i)
      if (expected[i].severity == "error") expected[i].code = published[i].code;
    // Compares lines, severities, codes, messages, notes and their order in one go.
    EXPECT_EQ(expected, published) << entry.path();
    ++compared;
  }
  EXPECT_GT(compared, 30);
}

TEST_F(Lsp, PutsEachDiagnosticOnThePartOfItsLineAtFault) {
  const struct {
    std::string zone;
    std::string code;
    // The range on that line, with the end exclusive: "Descripton" after one digit is 1 to 11, and
    // the value after "0NorthDoorExists" and its TAB is 17 to 21. A `to` of -1 means that the
    // range runs on to the start of the next line.
    int64_t line, from, to;
  } cases[] = {
      {"ZoneNumber\t1\n0Name\tA\n0Descripton\tx\n", "unknown-key", 2, 1, 11},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n0NorthDoorExists\ttrue\n", "door-flag-value", 3,
       17, 21},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n0North\t5\n", "exit-to-free-slot", 3, 7, 8},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n0East\t250\n", "exit-out-of-range", 3, 6, 9},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n40Name\tB\n", "room-past-line-count", 3, 0, 2},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n0Name\tB\n", "duplicate-field", 3, 1, 5},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n0Name   B\n", "missing-tab", 3, 5, 8},
      // The CR that CR CR LF leaves is a line end of its own for the protocol.
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\r\r\n", "trailing-cr", 2, 14, -1},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n1Name\tB\n1Description\ty\n", "unreachable", 3, 0,
       1},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n#note\n", "comment-line", 3, 0, 5},
      {"ZoneNumber\t1\n0Name\tA\n0Description\tx\n0Sector\tx", "unterminated-line", 3, 0, 9},
  };
  for (const auto& c : cases) {
    LspClient fresh;
    fresh.initialize();
    bool found = false;
    const json published = fresh.open(URI, c.zone)["params"]["diagnostics"];
    for (const json& d : published) {
      // These small zones may bring other findings too; just the one under test is looked at.
      if (d["code"] != c.code) continue;
      found = true;
      const json expected = c.to >= 0 ? range(c.line, c.from, c.to)
                                      : json{{"start", {{"line", c.line}, {"character", c.from}}},
                                             {"end", {{"line", c.line + 1}, {"character", 0}}}};
      EXPECT_EQ(expected, d["range"]) << c.code;
    }
    // Dumped as JSON, the zone's TABs and CRs show as escapes in the message.
    EXPECT_TRUE(found) << c.code << " in " << json(c.zone).dump();
  }
}

TEST_F(Lsp, FollowsIncrementalAndFullChangesInUtf16) {
  const std::string zone = "ZoneNumber\t1\n0Name\tCaf\xC3\xA9 \xF0\x9F\x98\x80!\n0Description\tx\n";
  // The zone starts without findings, so each one seen later comes from an edit.
  EXPECT_EQ(json::array(), diagnostics(zone));
  // Sends one notification and waits for the diagnostics it brings, so the steps below cannot mix
  // up their answers.
  const auto change = [&](int version, json changes) {
    client.notify("textDocument/didChange", {{"textDocument", {{"uri", URI}, {"version", version}}},
                                             {"contentChanges", changes}});
    return client.nextNotification("textDocument/publishDiagnostics")["params"];
  };
  // After "Café 😀" (5 + 2 units): "!" becomes "?"; then a mistyped key on line 2.
  change(2, {{{"range", range(1, 13, 14)}, {"text", "?"}}});
  // Characters 1 to 12 are the 11 letters of "Description" after the room digit.
  json published = change(3, {{{"range", range(2, 1, 12)}, {"text", "Descripton"}}});
  // The findings name the version they were made from, so a client can tell outdated ones.
  EXPECT_EQ(3, published["version"]);
  ASSERT_EQ(1u, published["diagnostics"].size());
  EXPECT_EQ("unknown-key", published["diagnostics"][0]["code"]);
  const json symbols = result("textDocument/documentSymbol", {{"textDocument", {{"uri", URI}}}});
  // Shows that the "!" alone was replaced: counted in bytes, character 13 would have fallen inside
  // the emoji.
  EXPECT_EQ("0 Caf\xC3\xA9 \xF0\x9F\x98\x80?", symbols[0]["name"]);
  // Several changes in one notification apply one after the other; then the whole text.
  published = change(4, {{{"range", range(2, 1, 11)}, {"text", "Description"}},
                         {{"range", range(0, 11, 12)}, {"text", "7"}}});
  EXPECT_EQ(json::array(), published["diagnostics"]);
  // A change without a range replaces the whole document.
  published = change(5, {{{"text", "0Name\tA\n"}}});
  EXPECT_EQ(2u, published["diagnostics"].size());  // no ZoneNumber, no Description
  // The saved text differs from the one held, so the server takes it over and checks again; the
  // findings of the short text are gone.
  client.notify("textDocument/didSave", {{"textDocument", {{"uri", URI}}},
                                         {"text", "ZoneNumber\t1\n0Name\tA\n0Description\tx\n"}});
  EXPECT_EQ(json::array(),
            client.nextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"]);
  // Closing publishes an empty list, which clears the findings from the editor, and after it the
  // URI is unknown to the server.
  client.notify("textDocument/didClose", {{"textDocument", {{"uri", URI}}}});
  EXPECT_EQ(json::array(),
            client.nextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"]);
  EXPECT_EQ(-32602, client.call("textDocument/hover", at(URI, 0, 0))["error"]["code"]);
}

TEST_F(Lsp, ChecksEachOpenDocumentOnItsOwn) {
  diagnostics(ZONE);
  const std::string other = "file:///zones/cellar.txt";
  client.open(other, "ZoneNumber\t5\n0Name\tCellar\n0Description\tDark.\n0Up\t0\n");
  // Asked after the second document was opened, so a server that kept just the latest zone would
  // answer with zone 5 here.
  EXPECT_EQ(
      "Hall\nA hall.\nObvious exits (room: [12:0]):\nNorth - Yard  [12:1]\n"
      "East  - Mill Street  [12:2]\n",
      result("textDocument/hover", at(URI, 7, 7))["contents"]["value"]);
  EXPECT_EQ("Cellar\nDark.\nObvious exits (room: [5:0]):\nUp    - Cellar  [5:0]\n",
            result("textDocument/hover", at(other, 3, 4))["contents"]["value"]);
}

// ---- moving through the zone

TEST_F(Lsp, HoverShowsTheRoomAsTheEmulatorDoesOnArriving) {
  diagnostics(ZONE);
  // Four cases and one format: the name, the description, the heading with zone and room, and each
  // exit with its target's name and number.
  const std::string yard = "Yard\nA yard.\nObvious exits (room: [12:1]):\nSouth - Hall  [12:0]\n";
  const struct {
    int64_t line, character;
    std::string expected;
  } cases[] = {
      {3, 7, yard},                                            // an exit's value
      {3, 8, yard},                                            // just past it
      {5, 0, yard},                                            // room digits
      {11, 4, "***FREE***\nObvious exits (room: [12:7]):\n"},  // a free slot, as the game shows it
      {3, 2, "North: the room that north leads to, -1 for no exit"},
      {0, 3, "ZoneNumber: the zone's number, shown in the prompt and the exit lists"},
  };
  // The answer depends on the part of the line under the cursor: room digits and exit values show
  // a room, a key shows its explanation.
  for (const auto& c : cases) {
    const json hover = result("textDocument/hover", at(URI, c.line, c.character));
    EXPECT_EQ("plaintext", hover["contents"]["kind"]);
    EXPECT_EQ(c.expected, hover["contents"]["value"]) << c.line << ":" << c.character;
  }
  // A null result, not an empty hover, is the answer where there is nothing to tell.
  EXPECT_EQ(json(nullptr), result("textDocument/hover", at(URI, 1, 8)));  // a name's text
}

TEST_F(Lsp, HoverIsTheEmulatorsOwnRoomViewByteForByte) {
  // Every room of the example zone, as quorbuilder shows it after "/goto N".
  const std::string zone = readFile(std::string(E2E_CASES_DIR) + "/../../examples/zone.txt");
  // The lambda runs at once: the zone has to be opened before its symbols can be asked for, and
  // the list can still be const.
  const json symbols = [&] {
    diagnostics(zone);
    return result("textDocument/documentSymbol", {{"textDocument", {{"uri", URI}}}});
  }();
  // Keeps the test from passing on an example zone that gave few rooms or none.
  ASSERT_GT(symbols.size(), 10u);
  TempDir dir;
  writeFile(dir.file("zone.txt"), zone);
  std::string walk;
  // A symbol's name is the number and the room's name, as in "0 Hall", so the line typed is "/goto
  // 0 Hall". The test needs quorbuilder to go by the number and pass over the rest.
  for (const json& symbol : symbols) walk += "/goto " + symbol["name"].get<std::string>() + "\n";
  writeFile(dir.file("input"), walk + "quit\n");
  Invocation invocation;
  invocation.program = QUORBUILDER_EXE;
  invocation.workDir = dir.path();
  invocation.input = dir.file("input");
  invocation.output = dir.file("out");
  invocation.errors = dir.file("err");
  ASSERT_EQ(0, runProgram(invocation).status);
  // The views stand between the prompts, which a blank line and "o " begin.
  const std::string out = readFile(dir.file("out"));
  // Matches the end of a view's last line, the blank line and the whole prompt, so that what is
  // left between two matches is the view.
  static const std::regex prompt("\n\no [0-9]+\\[[0-9]+:[0-9]+\\]>\n");
  std::vector<std::string> views;
  // The index -1 makes the iterator return the text between the matches instead of the matches.
  for (std::sregex_token_iterator it(out.begin(), out.end(), prompt, -1), end; it != end; ++it)
    views.push_back(*it);
  // Makes the index i + 1 below valid: view 0 is printed at the start, so the view of symbol i is
  // the one after it.
  ASSERT_GE(views.size(), symbols.size() + 1);  // the first is the start-up's
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    // The selection starts on the digits of the room's first line, where a hover shows the room.
    const json start = symbols[i]["selectionRange"]["start"];
    const json hover = result("textDocument/hover", at(URI, start["line"], start["character"]));
    // The prompt's expression took the view's last line end with it, so it is put back for the
    // comparison.
    EXPECT_EQ(views[i + 1] + "\n", hover["contents"]["value"]) << symbols[i]["name"];
  }
}

TEST_F(Lsp, GoesToARoomsFirstLineAndFindsTheExitsIntoIt) {
  diagnostics(ZONE);
  const json yard = {{"uri", URI}, {"range", range(5, 0, 1)}};
  EXPECT_EQ(yard, result("textDocument/definition", at(URI, 3, 7)));
  EXPECT_EQ(yard, result("textDocument/definition", at(URI, 8, 0)));  // a later line of the room
  EXPECT_EQ(json(nullptr), result("textDocument/definition", at(URI, 11, 4)));  // a free slot
  // The cursor is on an exit to room 2, so the references are those of room 2 and not of room 0,
  // whose line it is.
  json params = at(URI, 4, 6);                                                  // 0East 2
  params["context"] = {{"includeDeclaration", false}};
  EXPECT_EQ(json::array({{{"uri", URI}, {"range", range(4, 6, 7)}},
                         {{"uri", URI}, {"range", range(14, 6, 7)}}}),
            result("textDocument/references", params));
  // With the declaration asked for, the two exits are joined by one more place for the room
  // itself.
  params["context"]["includeDeclaration"] = true;
  EXPECT_EQ(3u, result("textDocument/references", params).size());
}

TEST_F(Lsp, OutlinesOneSymbolPerRoomAndHintsWhereEachExitLeads) {
  diagnostics(ZONE);
  const json symbols = result("textDocument/documentSymbol", {{"textDocument", {{"uri", URI}}}});
  // One symbol for each of rooms 0 to 3; room 7, to which an exit leads, has no line and so no
  // symbol.
  ASSERT_EQ(4u, symbols.size());
  EXPECT_EQ("0 Hall", symbols[0]["name"]);
  EXPECT_EQ("2 Mill Street", symbols[2]["name"]);
  EXPECT_EQ(
      (json{{"start", {{"line", 5}, {"character", 0}}}, {"end", {{"line", 7}, {"character", 8}}}}),
      symbols[1]["range"]);  // the mistyped line 8 sets nothing
  const json hints = result(
      "textDocument/inlayHint",
      {{"textDocument", {{"uri", URI}}},
       {"range",
        {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 11}, {"character", 0}}}}}});
  std::vector<std::string> labels;
  for (const json& hint : hints)
    labels.push_back(std::to_string(hint["position"]["line"].get<int>()) + ":" +
                     std::to_string(hint["position"]["character"].get<int>()) + " " +
                     hint["label"].get<std::string>());
  // Each hint stands just past the exit's value: "0North", TAB and "1" are eight characters, hence
  // 3:8.
  EXPECT_EQ((std::vector<std::string>{"3:8 → Yard", "4:7 → Mill Street", "7:8 → Hall",
                                      "11:5 → ***FREE***: no line defines it"}),
            labels);
}

// ---- writing

TEST_F(Lsp, CompletesKeysRoomNumbersAndTrue) {
  // The lines added are 15 to 17: a bare room number, an exit without a value and a door flag
  // without one, each as it looks while being typed.
  diagnostics(ZONE + "4\n4North\t\n2EastDoorExists\t\n");
  // Gives the labels offered at a position, each followed by its detail where it has one, in the
  // server's order.
  const auto labels = [&](int64_t line, int64_t character) {
    std::vector<std::string> found;
    const json items = result("textDocument/completion", at(URI, line, character));
    for (const json& item : items)
      found.push_back(item["label"].get<std::string>() +
                      (item.contains("detail") ? " " + item["detail"].get<std::string>() : ""));
    return found;
  };
  const auto keys = labels(15, 1);
  EXPECT_EQ(27u, keys.size());  // every room key; ZoneNumber takes no room digits
  EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), "NorthDoorExists"));
  // At the start of an empty prefix ZoneNumber is offered too, one more than after the digits.
  EXPECT_EQ(28u, labels(0, 0).size());
  // Room 4's empty exit reads as 0, and so defines the room.
  EXPECT_EQ((std::vector<std::string>{"0 Hall", "1 Yard", "2 Mill Street", "3 Attic",
                                      "4 ***FREE***", "-1 no exit"}),
            labels(16, 7));
  // Character 16 is just past the TAB, where the flag's value belongs, and True is the one value
  // offered.
  EXPECT_EQ(std::vector<std::string>{"True"}, labels(17, 16));
  EXPECT_EQ(std::vector<std::string>{}, labels(1, 7));  // a name
}

TEST_F(Lsp, RenamesARoomInItsLinesAndEveryExitIntoIt) {
  diagnostics(ZONE);
  // The editor is told to replace the number alone, starting from the old one.
  EXPECT_EQ((json{{"range", range(4, 6, 7)}, {"placeholder", "2"}}),
            result("textDocument/prepareRename", at(URI, 4, 6)));
  EXPECT_EQ(json(nullptr), result("textDocument/prepareRename", at(URI, 1, 8)));
  json params = at(URI, 4, 6);
  params["newName"] = "9";
  const json edit = result("textDocument/rename", params);
  // Builds the expected text by hand: the room's own three lines and the two exits to it change,
  // and the line after "2Up" keeps its 7. Each piece has to occur in ZONE, or replace would throw
  // on npos.
  std::string expected = ZONE;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"0East\t2", "0East\t9"},
                                 {"2Name", "9Name"},
                                 {"2Description", "9Description"},
                                 {"2Up", "9Up"},
                                 {"3Down\t2", "3Down\t9"}})
    expected.replace(expected.find(from), from.size(), to);
  // Comparing whole texts leaves the order and grouping of the edits free and shows that nothing
  // else was touched.
  EXPECT_EQ(expected, applied(ZONE, edit["changes"][URI]));

  // Room 0's lines without digits get the new number in front.
  client.open("file:///zones/small.txt", "Name\tHall\n0Description\tx\n1Name\tY\n1South\t0\n\n\n");
  // The cursor is on the exit to room 0. The two blank lines at the end bring the document to six
  // lines, so that room 5 lies below its line count; the next test shows such a number refused.
  params = at("file:///zones/small.txt", 3, 7);
  params["newName"] = "5";
  EXPECT_EQ("5Name\tHall\n5Description\tx\n1Name\tY\n1South\t5\n\n\n",
            applied("Name\tHall\n0Description\tx\n1Name\tY\n1South\t0\n\n\n",
                    result("textDocument/rename", params)["changes"]["file:///zones/small.txt"]));
}

TEST_F(Lsp, RefusesARenameToAMissingTakenOrUnreadRoom) {
  diagnostics(ZONE);
  const struct {
    std::string newName, message;
  } cases[] = {
      {"250", "room 250 is outside 0 to 199, the rooms the emulator has"},
      {"abc", "'abc' is no room number: rooms are numbered 0 to 199"},
      {"-3", "'-3' is no room number: rooms are numbered 0 to 199"},
      {"1", "room 1 is taken: line 6 sets a field of it (Yard)"},
      {"20",
       "room 20 is at or past the file's 15 lines: the emulator would ignore its lines "
       "without a word"},
  };
  // Each case asks for the rename of room 2; ZONE has 15 lines, so the 9 of the test before was
  // accepted while 20 is not.
  for (const auto& c : cases) {
    json params = at(URI, 4, 6);
    params["newName"] = c.newName;
    const json response = client.call("textDocument/rename", params);
    // The code is the protocol's for a well-formed request that cannot be carried out, as against
    // -32602 for wrong parameters.
    EXPECT_EQ(-32803, response["error"]["code"]) << c.newName;
    EXPECT_EQ(c.message, response["error"]["message"]);
  }
}

TEST_F(Lsp, QuickFixesMakeTheEditEachFindingKnows) {
  const std::string head = "ZoneNumber\t1\n0Name\tA\n0Description\tx\n1Name\tB\n1Description\ty\n";
  const struct {
    // `fixed` is what the line becomes. It is empty for the way back, where the line stays and a
    // new one is inserted elsewhere.
    std::string line, title, fixed, code;
  } cases[] = {
      {"0Descripton\tz\n", "Change 'Descripton' to 'Description'", "0Description\tz\n",
       "unknown-key"},
      {"  1Sector\tz\n", "Remove the blanks before the room number", "1Sector\tz\n", "unknown-key"},
      {"0Sector    z\n", "Put a TAB between key and value", "0Sector\tz\n", "missing-tab"},
      {"0NorthDoorExists\t true\n", "Change ' true' to 'True'", "0NorthDoorExists\tTrue\n",
       "door-flag-value"},
      {"0Sector\tz\r\r\n", "Remove the CR at the value's end", "0Sector\tz\r\n", "trailing-cr"},
      {"0North\t1\n", "Add the way back: South of room 1 to room 0", "", "one-way-exit"},
  };
  for (const auto& c : cases) {
    LspClient fresh;
    fresh.initialize();
    const std::string text = head + c.line;
    fresh.open(URI, text);
    // An empty range at the line's start and no diagnostics from the client: the server has to
    // know its own findings on that line.
    json params = {{"textDocument", {{"uri", URI}}},
                   {"range", range(5, 0, 0)},
                   {"context", {{"diagnostics", json::array()}}}};
    const json actions = fresh.call("textDocument/codeAction", params)["result"];
    // The finding occurs once in the text, so neither the action for all its lines nor the fix-all
    // action joins the quick fix.
    ASSERT_EQ(1u, actions.size()) << c.title << ": " << actions.dump();
    EXPECT_EQ(c.title, actions[0]["title"]);
    EXPECT_EQ("quickfix", actions[0]["kind"]);
    ASSERT_EQ(1u, actions[0]["diagnostics"].size());
    EXPECT_EQ(c.code, actions[0]["diagnostics"][0]["code"]);
    // The edit is really applied and the outcome compared, so its range has to be right as well as
    // its title.
    const std::string fixed = applied(text, actions[0]["edit"]["changes"][URI]);
    // The way back goes after the other room's last line.
    EXPECT_EQ(c.fixed.empty() ? head + "1South\t0\n" + c.line : head + c.fixed, fixed);
    // The finding is gone.
    fresh.notify("textDocument/didChange", {{"textDocument", {{"uri", URI}, {"version", 2}}},
                                            {"contentChanges", {{{"text", fixed}}}}});
    const json after =
        fresh.nextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"];
    // Other findings may stay: in every case but the last no exit leads to room 1, which is itself
    // a finding.
    for (const json& d : after) EXPECT_NE(c.code, d["code"]) << c.title << ": " << d.dump();
  }
}

// ---- what an editor's text is

TEST_F(Lsp, ChecksTheTextAsTheUtf8AnEditorSaves) {
  // A Latin-1 file reaches the server as the editor decoded it: its é is UTF-8 here, and the
  // room view shows that UTF-8.
  diagnostics("ZoneNumber\t1\n0Name\tCaf\xC3\xA9\n0Description\tx\n");
  // The hover returns the same two UTF-8 bytes for the é that were sent in.
  EXPECT_EQ("Caf\xC3\xA9\nx\nObvious exits (room: [1:0]):\n",
            result("textDocument/hover", at(URI, 1, 0))["contents"]["value"]);
  // Editors keep a byte order mark out of the text; one that is in it (U+FEFF) is told as
  // zonecheck tells it in a file, and its quick fix removes it.
  const std::string bom = "file:///zones/bom.txt";
  const json published =
      client.open(bom, "\xEF\xBB\xBFZoneNumber\t1\n0Name\tA\n0Description\tx\n")["params"];
  // The mark is the sole finding: a missing zone number is not reported on top of it.
  ASSERT_EQ(1u, published["diagnostics"].size());
  EXPECT_EQ(
      "unknown key 'ZoneNumber' after a UTF-8 byte order mark, which the emulator reads as "
      "part of the key; the line is ignored; save the file as UTF-8 without BOM",
      published["diagnostics"][0]["message"]);
  // The context is an empty object here, without the usual list of diagnostics, and the fix must
  // still be offered.
  const json actions = result(
      "textDocument/codeAction",
      {{"textDocument", {{"uri", bom}}}, {"range", range(0, 0, 0)}, {"context", json::object()}});
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ((json::array({{{"range", range(0, 0, 1)}, {"newText", ""}}})),
            actions[0]["edit"]["changes"][bom]);  // U+FEFF is one UTF-16 unit
}

// A lone surrogate, which JavaScript's JSON.stringify writes as "\ud800", is the replacement
// character U+FFFD, as the editor shows it: one UTF-16 unit, so positions after it agree.
TEST_F(Lsp, TakesALoneSurrogateAsTheReplacementCharacter) {
  // Written by hand, as a UTF-8 string has no form for a lone surrogate that the JSON library
  // could write. In the raw literal the backslashes stay as they are, so the escapes reach the
  // server as JSON.
  const std::string body =
      R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
      URI + R"(","version":1,"text":"ZoneNumber\t1\n0Name\tA\ud800B\udc00C\n0Description\tx\n"}}})";
  client.sendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  const json published = client.nextNotification("textDocument/publishDiagnostics");
  // Had the server refused the message there would be no notification, and the checks below would
  // read from nothing.
  ASSERT_TRUE(published.contains("params")) << "the didOpen was refused";
  EXPECT_EQ(URI, published["params"]["uri"]);
  const std::string fffd = "\xEF\xBF\xBD";
  // Both halves are replaced one by one, since the "B" between them keeps them from being a pair.
  EXPECT_EQ("A" + fffd + "B" + fffd + "C\nx\nObvious exits (room: [1:0]):\n",
            result("textDocument/hover", at(URI, 1, 0))["contents"]["value"]);
  // "0Name\tA?B?C": the C at character 10 is the one renamed to D.
  client.notify("textDocument/didChange",
                {{"textDocument", {{"uri", URI}, {"version", 2}}},
                 {"contentChanges", {{{"range", range(1, 10, 11)}, {"text", "D"}}}}});
  client.nextNotification("textDocument/publishDiagnostics");
  EXPECT_EQ("A" + fffd + "B" + fffd + "D\nx\nObvious exits (room: [1:0]):\n",
            result("textDocument/hover", at(URI, 1, 0))["contents"]["value"]);
}

// ---- input that is wrong

TEST_F(Lsp, AnswersBadInputWithTheProtocolsErrorsAndGoesOn) {
  diagnostics(ZONE);
  // Frames a body with its true length, so that in these cases the body is at fault and not the
  // frame.
  const auto framed = [](const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const struct {
    std::string bytes;
    // In JSON-RPC -32700 is text that cannot be parsed, -32600 no valid request, -32601 an unknown
    // method and -32602 wrong parameters. The cases marked 0 are notifications, which are not
    // answered even when they are wrong.
    int code;  // 0: no answer at all
  } cases[] = {
      {framed("{\"jsonrpc\":"), -32700},
      {framed("\"\\xff\""), -32700},
      {framed("\"caf\xE9\""), -32700},  // no UTF-8
      {"Content-Type: text\r\n\r\n", -32700},
      {"Content-Length: x\r\n\r\n", -32700},
      {framed("[1,2]"), -32600},
      {framed("42"), -32600},
      {framed("{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"shutdown\"}"), -32600},
      {framed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":7}"), -32600},
      {framed(std::string(100000, '[') + std::string(100000, ']')), -32600},
      {framed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"zonecheck/noSuchMethod\"}"), -32601},
      {framed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"textDocument/hover\",\"params\":7}"),
       -32602},
      {framed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"textDocument/hover\",\"params\":"
              "{\"textDocument\":{\"uri\":\"" +
              URI + "\"},\"position\":{\"line\":\"a\"}}}"),
       -32602},
      {framed("{\"jsonrpc\":\"2.0\",\"method\":\"no/such/notification\"}"), 0},
      {framed("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":"
              "{\"textDocument\":{\"uri\":\"" +
              URI +
              "\"},\"contentChanges\":[{\"range\":1,"
              "\"text\":2},{\"text\":\"x\",\"range\":{\"start\":{\"line\":-5,\"character\":"
              "99999999999},\"end\":{\"line\":0,\"character\":0}}}]}}"),
       0},
  };
  for (const auto& c : cases) {
    client.sendRaw(c.bytes);
    if (c.code != 0) {
      // Takes whatever message comes next, as a request that could not be read has no id by which
      // to ask for its answer.
      const json answer = client.nextMessage();
      EXPECT_EQ(c.code, answer["error"]["code"]) << c.bytes.substr(0, 80) << "\n" << answer.dump();
    }
    // The server goes on.
    const json symbols =
        client.call("textDocument/documentSymbol", {{"textDocument", {{"uri", URI}}}});
    // Asked after every case on the same connection, which shows that the server neither stopped
    // nor lost the document or its place in the input.
    EXPECT_TRUE(symbols.contains("result")) << c.bytes.substr(0, 80);
  }
}

// After a badly framed message the server finds its feet at the next Content-Length: every
// request after it is answered, but the one that an over-long length swallowed the start of.
TEST_F(Lsp, AnswersEveryRequestAfterABadFrame) {
  diagnostics(ZONE);
  // Counted by the test itself, because these requests are sent as raw bytes and their answers are
  // later asked for by id.
  int64_t id = 100;
  // Each call takes the next id, so calling it twice makes two different requests.
  const auto symbols = [&] {
    return json({{"jsonrpc", "2.0"},
                 {"id", id++},
                 {"method", "textDocument/documentSymbol"},
                 {"params", {{"textDocument", {{"uri", URI}}}}}})
        .dump();
  };
  const auto framed = [](const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const struct {
    std::string kind;
    // Receives the true length of the body and returns the bad headers; a plain function pointer
    // will do, as none of the lambdas captures anything.
    std::string (*headers)(std::size_t bodySize);
    // The over-long length is nine too many, which is just "Content-L" of the next header. What is
    // left of that header is no longer a Content-Length, so its request is lost with it.
    bool swallows;  // the next request is lost in the bad frame's body
  } cases[] = {
      {"short", [](std::size_t) { return std::string("Content-Length: 12\r\n\r\n"); }, false},
      {"over-long",
       [](std::size_t size) { return "Content-Length: " + std::to_string(size + 9) + "\r\n\r\n"; },
       true},
      {"negative", [](std::size_t) { return std::string("Content-Length: -7\r\n\r\n"); }, false},
      {"non-numeric", [](std::size_t) { return std::string("Content-Length: 7a\r\n\r\n"); }, false},
      {"without one",
       [](std::size_t) { return std::string("Content-Type: application/json\r\n\r\n"); }, false},
  };
  for (const auto& c : cases) {
    // The request inside the bad frame uses up an id too, but no answer to it is asked for.
    const std::string bad = symbols();
    std::string bytes = c.headers(bad.size()) + bad;
    std::vector<int64_t> following;
    for (int i = 0; i < 3; ++i) {
      // The id is noted before symbols() moves it on, so it is the one that goes into the request.
      following.push_back(id);
      bytes += framed(symbols());
    }
    // Sent in one piece, so the good frames are already waiting behind the bad one when the server
    // has to find its place again.
    client.sendRaw(bytes);
    for (std::size_t i = c.swallows ? 1 : 0; i < following.size(); ++i) {
      // Asked for by id, as the bad frame may have drawn an error message that comes first.
      const json answer = client.responseTo(following[i]);
      EXPECT_TRUE(answer.contains("result")) << c.kind << ": request " << i << " " << answer.dump();
    }
    // Answers come in order: one not there by now never comes.
    if (c.swallows) {
      EXPECT_EQ(json(), client.responseTo(following[0], std::chrono::milliseconds(100))) << c.kind;
    }
  }
  // After all five bad frames the same session still ends in the regular way, with status 0.
  EXPECT_EQ(json(nullptr), client.call("shutdown", nullptr)["result"]);
  client.notify("exit", nullptr);
  EXPECT_EQ(0, client.exitStatus());
}

TEST(LspHostileInput, NoMessageMakesTheServerCrashOrHang) {
  LspClient client;
  client.initialize();
  client.open(URI, ZONE);
  // Valid requests of every method, with their bytes changed at random.
  const std::vector<std::string> bodies = {
      json({{"jsonrpc", "2.0"},
            {"id", 1001},
            {"method", "textDocument/hover"},
            {"params", at(URI, 3, 7)}})
          .dump(),
      json({{"jsonrpc", "2.0"},
            {"id", 1002},
            {"method", "textDocument/rename"},
            {"params",
             {{"textDocument", {{"uri", URI}}},
              {"position", {{"line", 4}, {"character", 6}}},
              {"newName", "9"}}}})
          .dump(),
      json({{"jsonrpc", "2.0"},
            {"method", "textDocument/didChange"},
            {"params",
             {{"textDocument", {{"uri", URI}, {"version", 2}}},
              {"contentChanges", {{{"range", range(3, 0, 4)}, {"text", "7\t"}}}}}}})
          .dump(),
      json({{"jsonrpc", "2.0"},
            {"id", 1003},
            {"method", "textDocument/codeAction"},
            {"params",
             {{"textDocument", {{"uri", URI}}},
              {"range", range(0, 0, 99)},
              {"context", json::object()}}}})
          .dump(),
      json({{"jsonrpc", "2.0"},
            {"id", 1004},
            {"method", "textDocument/completion"},
            {"params", at(URI, 8, 1)}})
          .dump(),
      json({{"jsonrpc", "2.0"},
            {"id", 1005},
            {"method", "textDocument/inlayHint"},
            {"params", {{"textDocument", {{"uri", URI}}}, {"range", range(0, 0, 99)}}}})
          .dump(),
  };
  // A fixed seed gives the same messages in every run, so a failure can be repeated. The engine's
  // numbers are laid down by the C++ standard, and taking remainders avoids the distributions,
  // whose results differ between libraries.
  std::mt19937 random(19);
  // The length is given because the string would otherwise end at its NUL. These are mostly the
  // characters that JSON's grammar turns on; "0-9" is three characters here and not a range.
  const std::string bytes("{}[]\":,0-9aeE\\\t\n\r\x00\xff ", 20);  // a NUL among them
  for (int round = 0; round < 600; ++round) {
    std::string body = bodies[random() % bodies.size()];
    // One to four changes on a copy of the message, few enough that some of it stays readable and
    // gets past the parser.
    for (int change = 1 + static_cast<int>(random() % 4); change > 0; --change) {
      // The remainder needs a body that is not empty, which the line at the loop's end sees to.
      const std::size_t where = random() % body.size();
      switch (random() % 3) {
        case 0:
          body[where] = bytes[random() % bytes.size()];
          break;
        case 1:
          // Takes out one to eight bytes; near the end erase stops at the last byte by itself.
          body.erase(where, 1 + random() % 8);
          break;
        default:
          body.insert(where, 1, bytes[random() % bytes.size()]);
          break;
      }
      if (body.empty()) body = "{";
    }
    // The length is taken after the changes, so the frames are right and each round tests the body
    // alone; the test above deals with bad frames.
    client.sendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  const json answer =
      client.call("textDocument/documentSymbol", {{"textDocument", {{"uri", URI}}}});
  // Just the presence of a result is checked, as some of the changed edits may have been valid and
  // altered the zone.
  EXPECT_TRUE(answer.contains("result")) << answer.dump();
  EXPECT_EQ(json(nullptr), client.call("shutdown", nullptr)["result"]);
  client.notify("exit", nullptr);
  // The regular status shows that the process lived through all 600 messages and could still end
  // by itself.
  EXPECT_EQ(0, client.exitStatus());
}

// zonecheck --lsp's features that colour, fold and light up a zone, count the way to each room,
// draw its map and fix its findings, through a client of the tests' own.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lsp_client.h"

using nlohmann::json;

namespace {

// The text travels inside the didOpen message, so no such file has to exist. The last part of the
// path turns up in the map's title.
const std::string URI = "file:///zones/harbour/zone.txt";

// Rooms 0 to 4: 0 and 1 joined both ways, 2 one step on, 3 two, 4 never reached.
const std::string ZONE =
    "ZoneNumber\t12\n"        // 0
    "0Name\tQuay\n"           // 1
    "0Description\tWet.\n"    // 2
    "0North\t1\n"             // 3
    "1Name\tFish Market\n"    // 4
    "1Description\tLoud.\n"   // 5
    "1South\t0\n"             // 6
    "1East\t2\n"              // 7
    "2Name\tNet Loft\n"       // 8
    "2Description\tDusty.\n"  // 9
    "2West\t1\n"              // 10
    "2Up\t3\n"                // 11
    "3Name\tAttic\n"          // 12
    "3Description\tDark.\n"   // 13
    "3Down\t2\n"              // 14
    "4Name\tCellar\n"         // 15
    "4Description\tDamp.\n"   // 16
    "4Up\t2\n";               // 17

json document() { return {{"textDocument", {{"uri", URI}}}}; }
// The two colons are needed: inside this namespace the plain name finds this two-argument function
// first, which hides the global one that takes a URI.
json at(int64_t line, int64_t character) { return ::at(URI, line, character); }
json range(int64_t fromLine, int64_t from, int64_t toLine, int64_t to) {
  return {{"start", {{"line", fromLine}, {"character", from}}},
          {"end", {{"line", toLine}, {"character", to}}}};
}

// Each test gets a server of its own with ZONE already open, so a change made in one test cannot
// reach another.
class LspFeatures : public testing::Test {
 protected:
  void SetUp() override {
    // Kept for the tests, as the token legend is told only in the answer to initialize and the
    // token numbers mean nothing without it.
    capabilities = client.initialize()["result"]["capabilities"];
    client.open(URI, ZONE);
  }
  // An answer without a result is recorded as a failure and comes back as null, the same value
  // that a server's "nothing here" gives.
  json result(const std::string& method, const json& params) {
    const json response = client.call(method, params);
    EXPECT_TRUE(response.contains("result")) << method << ": " << response.dump();
    return response.value("result", json());
  }
  // Replaces the whole text, as the change carries no range. Waiting for the diagnostics takes
  // them out of the queue, so that a later nextNotification gets those of its own change and not
  // these.
  void change(const std::string& text) {
    client.notify("textDocument/didChange", {{"textDocument", {{"uri", URI}, {"version", 2}}},
                                             {"contentChanges", {{{"text", text}}}}});
    client.nextNotification("textDocument/publishDiagnostics");
  }
  LspClient client;
  json capabilities;
};

// "line:character+length type" for each token.
std::vector<std::string> tokensOf(const json& tokens, const json& legend) {
  // The protocol packs a token into five integers: line step, character step, length, type and
  // modifiers. The steps count from the token before, so both positions are summed up along the
  // way; the modifiers are passed over.
  std::vector<std::string> out;
  int64_t line = 0, character = 0;
  const json& data = tokens["data"];
  // The bound looks at the group's fifth integer, so a cut-off group at the end is left out
  // instead of being read past the array.
  for (std::size_t i = 0; i + 4 < data.size(); i += 5) {
    line += data[i].get<int64_t>();
    // The character step counts from the previous token only on the same line. After 3:0 a step of
    // (0, 1) gives 3:1, while (1, 0) gives 4:0, counted from the new line's start.
    character = data[i] == 0 ? character + data[i + 1].get<int64_t>() : data[i + 1].get<int64_t>();
    out.push_back(std::to_string(line) + ":" + std::to_string(character) + "+" +
                  std::to_string(data[i + 2].get<int64_t>()) + " " +
                  legend["tokenTypes"][data[i + 3].get<std::size_t>()].get<std::string>());
  }
  return out;
}

}  // namespace

TEST_F(LspFeatures, ColoursEachPartOfALineWithTheThemesOwnTokenTypes) {
  const json& provider = capabilities["semanticTokensProvider"];
  EXPECT_EQ(true, provider["full"]);
  EXPECT_EQ(true, provider["range"]);
  const json& legend = provider["legend"];
  const std::vector<std::string> all =
      tokensOf(result("textDocument/semanticTokens/full", document()), legend);
  // That makes 71: the room digits, the key, the TAB and the value each give a token, and the
  // ZoneNumber line has no room digits.
  ASSERT_EQ(18u * 3 + 17, all.size());  // three on the ZoneNumber line, four on each other
  EXPECT_EQ((std::vector<std::string>{"3:0+1 struct", "3:1+5 property", "3:6+1 operator",
                                      "3:7+1 number"}),
            std::vector<std::string>(all.begin() + 11, all.begin() + 15));
  EXPECT_EQ("4:6+11 string", all[18]);
  json ranged = document();
  ranged["range"] = range(3, 0, 3, 8);
  EXPECT_EQ(std::vector<std::string>(all.begin() + 11, all.begin() + 15),
            tokensOf(result("textDocument/semanticTokens/range", ranged), legend));
}

TEST_F(LspFeatures, FoldsEachRoomsRunOfLines) {
  change(ZONE + "\n0Sector\tHarbour\n");  // a blank line, and room 0 again after it
  std::vector<std::string> folds;
  for (const json& fold : result("textDocument/foldingRange", document()))
    folds.push_back(std::to_string(fold["startLine"].get<int>()) + "-" +
                    std::to_string(fold["endLine"].get<int>()) + " " +
                    fold["collapsedText"].get<std::string>());
  // Room 0's one line at the end is no run; the zone number is no room's.
  EXPECT_EQ((std::vector<std::string>{"1-3 0 Quay", "4-7 1 Fish Market", "8-11 2 Net Loft",
                                      "12-14 3 Attic", "15-17 4 Cellar"}),
            folds);
}

TEST_F(LspFeatures, LightsUpARoomsLinesAndTheExitsIntoIt) {
  // Gives each highlight as "line:from-to" with its kind; 3 is the protocol's Write, and every
  // other kind is shown as a read. A null answer gives an empty list.
  const auto highlights = [&](int64_t line, int64_t character) {
    std::vector<std::string> found;
    const json answer = result("textDocument/documentHighlight", at(line, character));
    if (answer.is_null()) return found;
    for (const json& h : answer)
      found.push_back(std::to_string(h["range"]["start"]["line"].get<int>()) + ":" +
                      std::to_string(h["range"]["start"]["character"].get<int>()) + "-" +
                      std::to_string(h["range"]["end"]["character"].get<int>()) +
                      (h["kind"] == 3 ? " write" : " read"));
    return found;
  };
  const std::vector<std::string> room2 = {"8:0-14 write", "9:0-19 write", "10:0-7 write",
                                          "11:0-5 write", "7:6-7 read",   "14:6-7 read",
                                          "17:4-5 read"};
  EXPECT_EQ(room2, highlights(8, 0));                       // on its digits
  EXPECT_EQ(room2, highlights(7, 6));                       // on an exit into it
  EXPECT_EQ(std::vector<std::string>{}, highlights(8, 5));  // on a name
}

TEST_F(LspFeatures, CountsAboveEachRoomTheExitsThatLeadThereAndItsSteps) {
  const json lenses = result("textDocument/codeLens", document());
  std::vector<std::string> titles;
  for (const json& lens : lenses)
    titles.push_back(std::to_string(lens["range"]["start"]["line"].get<int>()) + " " +
                     lens["command"]["title"].get<std::string>());
  // The steps follow the exits in their own direction. Room 4 has an exit to room 2, but none
  // leads back to it, so it counts as not reached.
  EXPECT_EQ(
      (std::vector<std::string>{
          "1 1 exit leads here · the walk starts here", "4 2 exits lead here · 1 step from room 0",
          "8 3 exits lead here · 2 steps from room 0", "12 1 exit leads here · 3 steps from room 0",
          "15 no exit leads here · not reached from room 0"}),
      titles);
  // A click shows the exits into the room, as references.
  const json& command = lenses[1]["command"];
  // This is VS Code's own command, which takes a URI, a position and a list of locations; the
  // arguments below are checked in that order.
  EXPECT_EQ("editor.action.showReferences", command["command"]);
  EXPECT_EQ(URI, command["arguments"][0]);
  EXPECT_EQ((json{{"line", 4}, {"character", 0}}), command["arguments"][1]);
  EXPECT_EQ((json::array({{{"uri", URI}, {"range", range(3, 7, 3, 8)}},
                          {{"uri", URI}, {"range", range(10, 6, 10, 7)}}})),
            command["arguments"][2]);
}

TEST_F(LspFeatures, ShowsRoomsAsACallHierarchyOfExits) {
  // The position is on the exit's value, so the item is room 2, where the exit leads, and not room
  // 1, whose line it is.
  const json items = result("textDocument/prepareCallHierarchy", at(7, 6));  // 1East 2
  ASSERT_EQ(1u, items.size());
  const json& loft = items[0];
  EXPECT_EQ("2 Net Loft", loft["name"]);
  // The full range runs over all of room 2's lines, to the end of "2Up" and its value; the
  // selection below is just the digit of its first line.
  EXPECT_EQ(range(8, 0, 11, 5), loft["range"]);
  EXPECT_EQ(range(8, 0, 8, 1), loft["selectionRange"]);
  // Gives each call as the other room's name followed by the lines of the exits concerned, as in
  // "1 Fish Market 7". `side` is the member that holds the other room: "from" or "to".
  const auto calls = [&](const char* method, const char* side, json item) {
    std::vector<std::string> found;
    for (const json& call : result(method, {{"item", item}})) {
      std::string ranges;
      for (const json& r : call["fromRanges"])
        ranges += " " + std::to_string(r["start"]["line"].get<int>());
      found.push_back(call[side]["name"].get<std::string>() + ranges);
    }
    return found;
  };
  EXPECT_EQ((std::vector<std::string>{"1 Fish Market 7", "3 Attic 14", "4 Cellar 17"}),
            calls("callHierarchy/incomingCalls", "from", loft));
  // For outgoing calls the lines are those of room 2 itself, 10 and 11, as the protocol counts
  // fromRanges in the caller in both directions.
  EXPECT_EQ((std::vector<std::string>{"1 Fish Market 10", "3 Attic 11"}),
            calls("callHierarchy/outgoingCalls", "to", loft));
  // An item whose data the client dropped still names its room by its place.
  json bare = loft;
  bare.erase("data");
  EXPECT_EQ((std::vector<std::string>{"1 Fish Market 10", "3 Attic 11"}),
            calls("callHierarchy/outgoingCalls", "to", bare));
  EXPECT_EQ(json(nullptr), result("textDocument/prepareCallHierarchy", at(8, 6)));  // a name
}

TEST_F(LspFeatures, DrawsTheMapOfTheDocumentAsItStandsInTheEditor) {
  const json map = result("zonecheck/map", document());
  const std::string svg = map["svg"];
  // Found at offset 0, so the drawing starts with the element itself and nothing stands before it.
  EXPECT_EQ(0u, svg.find("<svg"));
  EXPECT_NE(std::string::npos, svg.find("<title>Zone 12 (zone.txt)</title>"));
  EXPECT_NE(std::string::npos, svg.find("data-room=\"4\""));
  // Room 5 is absent before the change below, which makes its later presence proof that the map
  // follows the edited text.
  EXPECT_EQ(std::string::npos, svg.find("data-room=\"5\""));
  change(ZONE + "5Name\tBoathouse\n5Down\t0\n");  // unsaved: only the editor has it
  EXPECT_NE(std::string::npos,
            result("zonecheck/map", document())["svg"].get<std::string>().find("data-room=\"5\""));
  const json closed = client.call("zonecheck/map", {{"textDocument", {{"uri", "file:///no.txt"}}}});
  // A document that is not open is an error in the parameters, not an empty map.
  EXPECT_EQ(-32602, closed["error"]["code"]);
  EXPECT_EQ("params.textDocument.uri names no open document", closed["error"]["message"]);
}

TEST_F(LspFeatures, FixesEveryLineOfAFindingToldOnceAndTheWholeDocument) {
  // Three lines share one mistake and a fourth has another, so that one title can cover three
  // edits and the fix-all action four.
  const std::string broken = ZONE +
                             "1Descripton\tFish.\n"   // 18
                             "2Descripton\tNets.\n"   // 19
                             "3Descripton\tBeams.\n"  // 20
                             "4Sector\tCave\r\r\n";   // 21, 22: a CR left by CR CR LF
  change(broken);
  // Asks with an empty range at the start of the line, so a finding is offered although the cursor
  // is not on its characters.
  const auto actions = [&](json context, int64_t line) {
    json params = document();
    params["range"] = range(line, 0, line, 0);
    params["context"] = std::move(context);
    return result("textDocument/codeAction", params);
  };
  const json onLine = actions({{"diagnostics", json::array()}, {"only", {"quickfix"}}}, 18);
  // One action mends this line alone, the other all the lines with the same mistake.
  ASSERT_EQ(2u, onLine.size()) << onLine.dump();
  EXPECT_EQ("Change 'Descripton' to 'Description'", onLine[0]["title"]);
  EXPECT_EQ("Change 'Descripton' to 'Description' on all 3 lines", onLine[1]["title"]);
  EXPECT_EQ(3u, onLine[1]["edit"]["changes"][URI].size());
  EXPECT_EQ("unknown-key", onLine[1]["diagnostics"][0]["code"]);

  const json all = actions({{"diagnostics", json::array()}, {"only", {"source.fixAll"}}}, 0);
  ASSERT_EQ(1u, all.size()) << all.dump();
  EXPECT_EQ("source.fixAll", all[0]["kind"]);
  // "source" takes in source.fixAll, as VS Code's Source Action menu asks.
  EXPECT_EQ(all, actions({{"diagnostics", json::array()}, {"only", {"source"}}}, 0));
  EXPECT_EQ("Fix all that zonecheck knows the fix of: 4 lines", all[0]["title"]);
  // Applied, from the last edit to the first, they leave no finding behind.
  std::string fixed = broken;
  json edits = all[0]["edit"]["changes"][URI];
  ASSERT_EQ(4u, edits.size());
  // Going backwards keeps the positions of the edits still to come valid, as each replacement
  // moves only the text after it. This relies on the server listing the edits in the text's order.
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    const int64_t line = (*edit)["range"]["start"]["line"];
    std::size_t offset = 0;
    // Every CR and every LF counts here as a line end of its own. That is enough, as the text's
    // one CR LF stands after the last position that is looked up.
    for (int64_t i = 0; i < line; ++i) offset = fixed.find_first_of("\r\n", offset) + 1;
    const auto from = offset + (*edit)["range"]["start"]["character"].get<std::size_t>();
    const int64_t endLine = (*edit)["range"]["end"]["line"];
    std::size_t end = offset;
    for (int64_t i = line; i < endLine; ++i) end = fixed.find_first_of("\r\n", end) + 1;
    const auto to = end + (*edit)["range"]["end"]["character"].get<std::size_t>();
    fixed.replace(from, to - from, (*edit)["newText"].get<std::string>());
  }
  client.notify("textDocument/didChange", {{"textDocument", {{"uri", URI}, {"version", 3}}},
                                           {"contentChanges", {{{"text", fixed}}}}});
  // Only the zone's own warnings stay: a way back is for the builder to choose.
  const json published = client.nextNotification("textDocument/publishDiagnostics");
  std::vector<std::string> left;
  for (const json& d : published["params"]["diagnostics"]) left.push_back(d["code"]);
  // Both belong to room 4: no exit leads to it, and its exit up to room 2 has none coming back
  // down.
  EXPECT_EQ((std::vector<std::string>{"unreachable", "one-way-exit"}), left);
  // Asked for no kind, the quick fixes come with the fix-all action, as there are several.
  change(broken);
  const json unasked = actions({{"diagnostics", json::array()}}, 18);
  EXPECT_EQ(3u, unasked.size());
  EXPECT_EQ("source.fixAll", unasked[2]["kind"]);
}

TEST_F(LspFeatures, StayCorrectOrAbsentOnTextNoZoneHolds) {
  // NULs, a lone CR, a TAB where a key belongs: no answer names a place outside the text.
  change(std::string("0Na\0me\tQuay\n\t\t\n0Description\ta\rb\n\r\r\n0North\t1\r", 44));
  // The same text split by hand at LF, CR LF and lone CR. The CR at the very end opens an empty
  // eighth line.
  const std::vector<std::string> lines = {
      std::string("0Na\0me\tQuay", 11), "\t\t", "0Description\ta", "b", "", "", "0North\t1", ""};
  const json legend = capabilities["semanticTokensProvider"]["legend"];
  for (const std::string& token :
       tokensOf(result("textDocument/semanticTokens/full", document()), legend)) {
    // stoul stops at the first character that is no digit, so "3:7+1 number" yields 3 here, then 7
    // after the colon and 1 after the plus.
    const auto line = std::stoul(token);
    const auto character = std::stoul(token.substr(token.find(':') + 1));
    const auto length = std::stoul(token.substr(token.find('+') + 1));
    // Stops the test at once, since the next check would index past the list.
    ASSERT_LT(line, lines.size()) << token;
    EXPECT_LE(character + length, lines[line].size()) << token;
  }
  for (const json& fold : result("textDocument/foldingRange", document()))
    EXPECT_LT(fold["endLine"].get<std::size_t>(), lines.size());
  EXPECT_TRUE(result("textDocument/codeLens", document()).is_array());
}

TEST(LspHugeDocument, ColoursFoldsAndOutlinesFiftyMegabytesWithinTheLinesTheEmulatorReads) {
  // A description of 40 MB among 300000 short lines: answers for the first 1000 lines, which
  // are all the emulator reads, and the server goes on.
  std::string text = "0Name\tHall\n0Description\t" + std::string(40u << 20, 'x') + "\n";
  while (text.size() < (50u << 20)) text += "0Sector\tInside\n1Name\tYard\n1South\t0\n";
  // Starts a client by hand, as this test has no use for the fixture's small zone.
  LspClient client;
  client.initialize();
  client.open(URI, text);
  const json tokens = client.call("textDocument/semanticTokens/full", document());
  // The message is cut to 200 characters, as the answer could run to a great length.
  ASSERT_TRUE(tokens.contains("result")) << tokens.dump().substr(0, 200);
  // A thousand lines of four tokens each, at five integers a token: this text has no ZoneNumber
  // line, so every line has room digits.
  EXPECT_EQ(4000u * 5, tokens["result"]["data"].size());
  const json folds = client.call("textDocument/foldingRange", document())["result"];
  ASSERT_TRUE(folds.is_array());
  EXPECT_LT(folds.size(), 1000u);
  const json symbols = client.call("textDocument/documentSymbol", document())["result"];
  // The later lines keep naming rooms 0 and 1, and each room still gets one symbol however often
  // its lines return.
  EXPECT_EQ(2u, symbols.size());
  EXPECT_EQ(2u, client.call("textDocument/codeLens", document())["result"].size());
  EXPECT_EQ("Yard", client.call("textDocument/hover", at(3, 0))["result"]["contents"]["value"]
                        .get<std::string>()
                        .substr(0, 4));
}

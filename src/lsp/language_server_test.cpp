#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_output.h"
#include "emulator_table.h"
#include "platform/console.h"
#include "test_support.h"
#include "zone/emulator_zone.h"
#include "zone/zone_loader.h"

namespace {

// The server in the test's own process, where the emulator's table lives too.
class ServerBesideTheEmulator : public EmulatorTableTest {
 protected:
  void SetUp() override {
    EmulatorTableTest::SetUp();
    setConsoleInput("");
    initialized = request("initialize", {{"capabilities", Json::object()}});
  }

  // Hands the server a request; gives back the last message it sent.
  Json request(const std::string& method, const Json& params) {
    server.handle(
        Json{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", method}, {"params", params}}.dump());
    return sent.empty() ? Json() : sent.back();
  }
  void notify(const std::string& method, const Json& params) {
    server.handle(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
  }

  int id = 0;
  std::vector<Json> sent;
  Json initialized;  // the answer to initialize
  LanguageServer server{[this](const std::string& body) { sent.push_back(Json::parse(body)); }};
};

TEST_F(ServerBesideTheEmulator, HoverShowsItsDocumentsRoomsWhateverZoneTheEmulatorHolds) {
  // The emulator holds a zone of its own, with other rooms in the same slots.
  InTempDir workDir;
  writeFile("cellar.txt",
            "ZoneNumber\t5\n0Name\tCellar\n0Description\tDark.\n0Up\t1\n"
            "1Name\tWine Store\n1Description\tCasks.\n1North\t2\n1West\t0\n"
            "2Name\tCoal Hole\n2Description\tSoot.\n2South\t1\n");
  {
    CaptureOutput quiet;
    loadZone("cellar.txt");
  }
  ASSERT_EQ("Wine Store", rooms[1].name);

  const std::string uri = "file:///zones/harbour.txt";
  const std::string harbour =
      "ZoneNumber\t12\n0Name\tHarbour Gate\n0Description\tSalt.\n0South\t1\n"
      "1Name\tQuay\n1Description\tWet planks.\n1North\t0\n1East\t2\n"
      "2Name\tFish Market\n2Description\tGulls.\n2West\t1\n";
  notify("textDocument/didOpen",
         {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", harbour}}}});
  // Over the 1 of "0South\t1": room 1 as the harbour has it, its exits named by the harbour.
  const Json hover = request("textDocument/hover", {{"textDocument", {{"uri", uri}}},
                                                    {"position", {{"line", 3}, {"character", 7}}}});
  EXPECT_EQ(
      "Quay\nWet planks.\nObvious exits (room: [12:1]):\nNorth - Harbour Gate  [12:0]\n"
      "East  - Fish Market  [12:2]\n",
      hover["result"]["contents"]["value"]);
  // And the emulator's zone is as its loader left it.
  EXPECT_EQ("Wine Store", rooms[1].name);
  EXPECT_EQ("Cellar", rooms[0].name);
  EXPECT_EQ(5, zoneNumber);
}

TEST_F(ServerBesideTheEmulator, AnswersOnlyTheRequestsOfItsTable) {
  const struct {
    std::string method;
    bool request;
    int error;  // of the answer; 0 for none sent
  } cases[] = {
      {"zone/noSuchMethod", true, -32601},
      {"textDocument/didOpen", true, -32601},  // a notification's name is no request
      {"textDocument/hover", true, -32602},    // in the table: its params are read
      {"textDocument/hover", false, 0},        // a request's name is no notification
      {"zone/noSuchMethod", false, 0},
  };
  for (const auto& c : cases) {
    sent.clear();
    if (c.request) {
      EXPECT_EQ(c.error, request(c.method, Json::object())["error"]["code"]) << c.method;
    } else {
      notify(c.method, Json::object());
      EXPECT_EQ(0u, sent.size()) << c.method;
    }
  }
}

TEST_F(ServerBesideTheEmulator, AnnouncesEachCapabilityThatSeveralRowsShareAsOne) {
  const Json& announced = initialized["result"]["capabilities"];
  EXPECT_EQ(Json::parse(R"({"openClose":true,"change":2,"save":{"includeText":true}})"),
            announced["textDocumentSync"]);
  EXPECT_EQ(Json::parse(R"({"prepareProvider":true})"), announced["renameProvider"]);
}

}  // namespace

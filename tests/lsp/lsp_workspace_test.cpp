// zonecheck --lsp's workspace symbols: the rooms of every zone file in the workspace's folders,
// read from disk and kept up to date, through a client of the tests' own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lsp_client.h"
#include "test_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Drives a language server through a test client and checks which rooms `workspace/symbol` finds
// in a temporary folder of zone files. A test lays out its files first, then calls `initializeOn`,
// and only then queries, so the server starts with the files in place. Later edits reach the
// server as an open document, as a change notification, or only as a change on disk. `found` asks
// once, for answers that must be right at the next request; `foundSoon` polls where the server may
// lag behind the disk. Paths go into URIs unescaped, so they have to be absolute and free of
// characters that a URI would escape.
std::string uriOf(const fs::path& path) { return "file://" + path.string(); }

// Starts the server on `folder` as the client's one workspace folder.
void initializeOn(LspClient& client, const fs::path& folder, bool watches = false) {
  // A default-constructed json is null; `object()` makes a client without capabilities send `{}`.
  json capabilities = json::object();
  if (watches) capabilities["workspace"]["didChangeWatchedFiles"]["dynamicRegistration"] = true;
  const json response =
      client.call("initialize", {{"processId", nullptr},
                                 {"rootUri", nullptr},
                                 {"workspaceFolders", {{{"uri", uriOf(folder)}, {"name", "w"}}}},
                                 {"capabilities", capabilities},
                                 {"clientInfo", {{"name", "zonecheck's tests"}}}});
  // A failed ASSERT returns from this helper only: `initialized` is then not sent, and the calling
  // test still goes on.
  ASSERT_EQ(true, response["result"]["capabilities"]["workspaceSymbolProvider"]);
  client.notify("initialized", json::object());
}

// "name in container" for each symbol that `query` finds.
std::vector<std::string> found(LspClient& client, const std::string& query) {
  const json response = client.call("workspace/symbol", {{"query", query}});
  std::vector<std::string> names;
  // The names keep the server's order, so comparing the whole vector also checks the ranking. A
  // null result iterates as empty and gives no names.
  for (const json& symbol : response["result"])
    names.push_back(symbol["name"].get<std::string>() + " in " +
                    symbol["containerName"].get<std::string>());
  return names;
}

// Asks again until `query` finds `expected`, within a few seconds; the last answer.
std::vector<std::string> foundSoon(LspClient& client, const std::string& query,
                                   const std::vector<std::string>& expected) {
  // The deadline only bounds a failing run: the loop stops at the first right answer. On timeout
  // the last wrong answer is returned, so the caller's comparison shows it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<std::string> names = found(client, query);
  while (names != expected && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    names = found(client, query);
  }
  return names;
}

// A workspace: a harbour and a castle, and what is no zone.
struct Workspace {
  // Four rooms in all: Quay and Fish Market in the harbour, Gate and Keep in the castle. Gate's
  // line has no number and counts as room 0. `notes.txt` repeats the name Fish Market under a file
  // name that is no zone's, so reading it by mistake would show up as a second match.
  Workspace() {
    fs::create_directories(root / "harbour");
    fs::create_directories(root / "castle");
    writeFile((root / "harbour/zone.txt").string(),
              "ZoneNumber\t3\n0Name\tQuay\n0East\t1\n1Name\tFish Market\n1West\t0\n");
    writeFile((root / "castle/keep.zone").string(), "Name\tGate\n1Name\tKeep\n1Down\t0\n");
    writeFile((root / "castle/notes.txt").string(), "0Name\tFish Market\n");
  }
  // Must stay declared before `root`: members are initialised in the order of declaration, and
  // `root` takes its path from `dir`.
  TempDir dir;
  fs::path root = dir.path();
};

}  // namespace

TEST(LspWorkspace, FindsTheRoomsOfEveryZoneFileWithoutOpeningThem) {
  Workspace workspace;
  LspClient client;
  initializeOn(client, workspace.root);
  const json response = client.call("workspace/symbol", {{"query", "Fish Market"}});
  // Exactly one match also shows that `notes.txt` was left out.
  ASSERT_EQ(1u, response["result"].size()) << response.dump();
  const json& symbol = response["result"][0];
  EXPECT_EQ("1 Fish Market", symbol["name"]);
  EXPECT_EQ("harbour/zone.txt", symbol["containerName"]);
  EXPECT_EQ(23, symbol["kind"]);
  EXPECT_EQ((json{{"uri", uriOf(workspace.root / "harbour/zone.txt")},
                  {"range",
                   {{"start", {{"line", 3}, {"character", 0}}},
                    {"end", {{"line", 3}, {"character", 1}}}}}}),
            symbol["location"]);
  // By number, the rooms of that number first, by their files' paths; and by letters in order.
  EXPECT_EQ(
      (std::vector<std::string>{"1 Keep in castle/keep.zone", "1 Fish Market in harbour/zone.txt"}),
      found(client, "1"));
  // The letters g and t occur in this order in "Gate", whatever their case and with others between
  // them.
  EXPECT_EQ(std::vector<std::string>{"0 Gate in castle/keep.zone"}, found(client, "gt"));
  // An empty query matches every room, here the four of the two zone files.
  EXPECT_EQ(4u, found(client, "").size());
}

TEST(LspWorkspace, TakesTheOpenDocumentAsTheEditorHoldsIt) {
  Workspace workspace;
  LspClient client;
  initializeOn(client, workspace.root);
  // Asked before the document is opened, so Quay is known to come from the disk and its absence
  // below is due to the open text.
  EXPECT_EQ(1u, found(client, "Quay").size());
  client.open(uriOf(workspace.root / "harbour/zone.txt"), "0Name\tWharf\n1Name\tFish Market\n");
  // The file on disk still says Quay; the open text must hide it at the very next request, hence
  // `found` and not `foundSoon`.
  EXPECT_EQ(std::vector<std::string>{}, found(client, "Quay"));
  EXPECT_EQ(std::vector<std::string>{"0 Wharf in harbour/zone.txt"}, found(client, "Wharf"));
}

TEST(LspWorkspace, ReadsAgainTheFilesTheClientSaysChanged) {
  Workspace workspace;
  LspClient client;
  initializeOn(client, workspace.root, true);
  // The server asks the client to watch the zone files.
  const json registration = client.nextMessage();
  ASSERT_EQ("client/registerCapability", registration["method"]) << registration.dump();
  const json& watch = registration["params"]["registrations"][0];
  EXPECT_EQ("workspace/didChangeWatchedFiles", watch["method"]);
  EXPECT_EQ((json::array({{{"globPattern", "**/zone.txt"}}, {{"globPattern", "**/*.zone"}}})),
            watch["registerOptions"]["watchers"]);
  // The registration is a request from the server, so it is answered under the server's own id; a
  // null result means success.
  client.send({{"jsonrpc", "2.0"}, {"id", registration["id"]}, {"result", nullptr}});
  EXPECT_EQ(1u, found(client, "Fish Market").size());

  const fs::path harbour = workspace.root / "harbour/zone.txt";
  // One file changed, one created and one deleted, matching the types 2, 1 and 3 in the
  // notification below.
  writeFile(harbour.string(), "0Name\tQuay\n1Name\tFish Hall\n");
  writeFile((workspace.root / "castle/tower.zone").string(), "0Name\tTower\n");
  fs::remove(workspace.root / "castle/keep.zone");
  client.notify("workspace/didChangeWatchedFiles",
                {{"changes",
                  {{{"uri", uriOf(harbour)}, {"type", 2}},
                   {{"uri", uriOf(workspace.root / "castle/tower.zone")}, {"type", 1}},
                   {{"uri", uriOf(workspace.root / "castle/keep.zone")}, {"type", 3}}}}});
  // No polling here: once notified, the server has to answer the next query from the new contents.
  // "Fish" would also match the old Fish Market, so a single result shows that the old room is
  // gone.
  EXPECT_EQ(std::vector<std::string>{"1 Fish Hall in harbour/zone.txt"}, found(client, "Fish"));
  EXPECT_EQ(std::vector<std::string>{"0 Tower in castle/tower.zone"}, found(client, "Tower"));
  EXPECT_EQ(std::vector<std::string>{}, found(client, "Keep"));
}

TEST(LspWorkspace, WalksTheFoldersAgainForAClientThatWatchesNothing) {
  Workspace workspace;
  LspClient client;
  initializeOn(client, workspace.root);
  EXPECT_EQ(1u, found(client, "Fish Market").size());
  writeFile((workspace.root / "harbour/zone.txt").string(), "0Name\tQuay\n1Name\tFish Hall\n");
  // Puts the file's time clearly past that of the first version, since two writes in quick
  // succession can get the same time on a file system with coarse timestamps.
  fs::last_write_time(workspace.root / "harbour/zone.txt",
                      fs::file_time_type::clock::now() + std::chrono::seconds(5));
  // Nothing tells the server of the edit, so the first answers may still be the old ones.
  EXPECT_EQ(std::vector<std::string>{"1 Fish Hall in harbour/zone.txt"},
            foundSoon(client, "Fish", {"1 Fish Hall in harbour/zone.txt"}));
}

TEST(LspWorkspace, SkipsWhatItCannotReadAndSaysSoOnceInTheLog) {
  Workspace workspace;
  // A link to itself cannot be opened, which gives the server one unreadable zone file to report.
  fs::create_symlink(workspace.root / "loop.zone", workspace.root / "loop.zone");
  fs::create_directories(workspace.root / "zone.txt");  // a folder named as a zone file
  // A link back to the root: following it would go round in circles or list the same rooms again
  // under `castle/again`.
  fs::create_directory_symlink(workspace.root, workspace.root / "castle/again");
  LspClient client;
  initializeOn(client, workspace.root);
  // Repeated queries give the server reason to look at the folders again; the rooms must stay
  // four, and the unreadable link must not be logged each time.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(4u, found(client, "").size());
  const json log = client.nextNotification("window/logMessage", std::chrono::seconds(5));
  // zonecheck.exe under wine is shown no link at all, so it has no loop to tell of.
  if (log.is_null() && std::getenv("LSP_TEST_SERVER") != nullptr) return;
  ASSERT_FALSE(log.is_null());
  EXPECT_NE(std::string::npos, log["params"]["message"].get<std::string>().find("loop.zone"))
      << log.dump();
  // A second message would arrive within this short wait if the failure were logged more than
  // once.
  EXPECT_TRUE(
      client.nextNotification("window/logMessage", std::chrono::milliseconds(300)).is_null());
}

TEST(LspWorkspace, AnswersTheOpenDocumentsWhileItReadsThousandsOfFiles) {
  TempDir dir;
  const fs::path root = dir.path();
  constexpr int FILES = 3000;
  for (int i = 0; i < FILES; ++i) {
    // A hundred files to a folder: 2999 / 100 is 29, so file 2999 lies in `part29`.
    const fs::path folder = root / ("part" + std::to_string(i / 100));
    fs::create_directories(folder);
    writeFile((folder / (std::to_string(i) + ".zone")).string(),
              "0Name\tRoom " + std::to_string(i) + "\n0Description\tx\n");
  }
  LspClient client;
  initializeOn(client, root);
  // Lies outside the workspace folder, so its answers depend on the open text and not on the files
  // being read.
  const std::string uri = "file:///elsewhere/zone.txt";
  client.open(uri, "0Name\tHall\n0North\t0\n");
  for (int i = 0; i < 5; ++i) {
    const auto began = std::chrono::steady_clock::now();
    const json hover = client.call("textDocument/hover", at(uri, 1, 7));
    EXPECT_TRUE(hover.contains("result"));
    // Each reply is timed by itself, so one hover held up behind the reading of the files fails
    // the test.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
  }
  // The reading must still come to its end: a room from the highest-numbered file is found at
  // last.
  EXPECT_EQ(std::vector<std::string>{"0 Room 2999 in part29/2999.zone"},
            foundSoon(client, "room 2999", {"0 Room 2999 in part29/2999.zone"}));
}

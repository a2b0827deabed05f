// The workspace's zone files kept in step.
#include "lsp/workspace_zones.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lsp/file_uri.h"
#include "lsp/workspace_symbols.h"

namespace fs = std::filesystem;

namespace {

using Clock = ZoneIndex::Clock;

// The work a request or an idle moment gives the index, and how often a client that watches
// no files has its folders walked again.
constexpr auto QUERY_SLICE = std::chrono::milliseconds(10);
constexpr auto IDLE_SLICE = std::chrono::milliseconds(5);
constexpr auto WALK_AGAIN_AFTER = std::chrono::seconds(2);

// The two 3s are unrelated: this one is a message type of the protocol, the next a file change
// type.
constexpr int LOG_INFO = 3;
constexpr int FILE_DELETED = 3;

fs::path folderOf(const std::string& uri) { return fs::u8path(pathOfFileUri(uri)); }

// A folder from its root down; on Windows one without a drive, "/zones", is on the current one.
void addFolder(std::vector<fs::path>& folders, const fs::path& folder) {
  // Relative and empty paths are dropped here. The normal form matters later, when a removed
  // folder is found again by comparing paths.
  if (folder.has_root_directory()) folders.push_back(folder.lexically_normal());
}

void restart(Workspace& workspace) {
  // Encoding and lone CR handling are passed at this point, so both must be settled before. The
  // callback holds the workspace by reference, which must stay in place for as long as the index
  // may call it.
  workspace.zones.start(
      workspace.folders, workspace.encoding, workspace.loneCr,
      [&workspace](const std::string& line) {
        workspace.notify("window/logMessage", {{"type", LOG_INFO}, {"message", line}});
      });
}

}  // namespace

void startZoneIndex(Workspace& workspace, const Json* params) {
  std::vector<fs::path> folders;
  // An array here settles the matter even when it is empty; rootUri and rootPath count only when
  // there is none.
  if (const Json* list = member(params, "workspaceFolders"); list != nullptr && list->is_array()) {
    for (const Json& folder : *list)
      if (const std::string* uri = stringMember(&folder, "uri")) addFolder(folders, folderOf(*uri));
  } else if (const std::string* uri = stringMember(params, "rootUri")) {
    addFolder(folders, folderOf(*uri));
  } else if (const std::string* path = stringMember(params, "rootPath")) {
    addFolder(folders, fs::u8path(*path));
  }
  workspace.folders = std::move(folders);
  workspace.clientWatches = booleanMember(
      member(member(member(params, "capabilities"), "workspace"), "didChangeWatchedFiles"),
      "dynamicRegistration");
  restart(workspace);
}

void watchZoneFiles(Workspace& workspace, const Json*) {
  // Without folders there is nothing to watch. A client that cannot register watches is served by
  // the repeated walks in workspaceSymbolsOf() instead.
  if (!workspace.clientWatches || workspace.folders.empty()) return;
  const Json watchers =
      Json::array({{{"globPattern", "**/zone.txt"}}, {{"globPattern", "**/*.zone"}}});
  // This is a request, so it carries an id, unlike what notify() sends.
  workspace.send(serialised(
      {{"jsonrpc", "2.0"},
       {"id", "zonecheck/watch"},
       {"method", "client/registerCapability"},
       {"params",
        {{"registrations", Json::array({{{"id", "zonecheck/zone-files"},
                                         {"method", "workspace/didChangeWatchedFiles"},
                                         {"registerOptions", {{"watchers", watchers}}}}})}}}}));
}

void zoneFilesChanged(Workspace& workspace, const Json* params) {
  const Json* changes = member(params, "changes");
  if (changes == nullptr || !changes->is_array()) return;
  for (const Json& change : *changes) {
    const std::string* uri = stringMember(&change, "uri");
    int64_t type = 0;
    // An entry without a uri or a type is passed over, and the rest of the list still counts.
    if (uri == nullptr || !integerMember(&change, "type", type)) continue;
    const fs::path path = folderOf(*uri);
    // Files created and files changed are treated alike; only a deletion is told apart.
    if (!path.empty()) workspace.zones.fileChanged(path.lexically_normal(), type == FILE_DELETED);
  }
}

void workspaceFoldersChanged(Workspace& workspace, const Json* params) {
  const Json* event = member(params, "event");
  // Runs `act` on each folder under `key`, in the normal form that addFolder() stores, so that
  // paths can be compared. A missing list does nothing.
  const auto each = [&](const char* key, auto&& act) {
    const Json* list = member(event, key);
    if (list == nullptr || !list->is_array()) return;
    for (const Json& folder : *list)
      if (const std::string* uri = stringMember(&folder, "uri"))
        act(folderOf(*uri).lexically_normal());
  };
  std::vector<fs::path>& folders = workspace.folders;
  // Removals go before additions, so a folder named in both lists is kept in the end.
  each("removed", [&](const fs::path& gone) {
    folders.erase(std::remove(folders.begin(), folders.end(), gone), folders.end());
  });
  each("added", [&](const fs::path& added) { addFolder(folders, added); });
  restart(workspace);
}

Answer workspaceSymbolsOf(Workspace& workspace, const Json* params) {
  const std::string* query = stringMember(params, "query");
  if (query == nullptr)
    return Answer::failed(error_code::INVALID_PARAMS, "params.query is no string");
  ZoneIndex& zones = workspace.zones;
  // Walks again only if no watch reports changes, the index has no work under way and the last
  // walk is old enough: a query 1 second after it uses the index as it is, one after 3 seconds
  // starts anew.
  if (!workspace.clientWatches && !zones.busy() && Clock::now() - zones.walked() > WALK_AGAIN_AFTER)
    zones.rescan();
  // The slice comes before the search so that its finds are in this answer. Work still left after
  // it waits for later slices, and until then rooms can be absent.
  zones.work(Clock::now() + QUERY_SLICE);
  return workspaceSymbols(zones, workspace.documents, workspace.encoding, *query);
}

bool indexZonesWhileIdle(Workspace& workspace) {
  return workspace.zones.work(Clock::now() + IDLE_SLICE);
}

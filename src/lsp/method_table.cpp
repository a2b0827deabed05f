// The table of methods, and the shapes of request they share: about a whole document, a
// position in it, or a range of it.
#include "lsp/method_table.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "lsp/call_hierarchy.h"
#include "lsp/code_actions.h"
#include "lsp/code_lens.h"
#include "lsp/document_highlight.h"
#include "lsp/document_sync.h"
#include "lsp/editing.h"
#include "lsp/feature_text.h"
#include "lsp/file_uri.h"
#include "lsp/folding.h"
#include "lsp/hover.h"
#include "lsp/inlay_hints.h"
#include "lsp/quick_fixes.h"
#include "lsp/room_locations.h"
#include "lsp/semantic_tokens.h"
#include "lsp/workspace_zones.h"
#include "lsp/zone_analysis.h"

namespace {

// Calls `feature` with `args`, and with the request's params after them when it takes them.
template <typename Feature, typename... Args>
Answer answerOf(const Feature& feature, const Json* params, const Args&... args) {
  // The choice is made at compile time and only the branch taken is instantiated, so a feature
  // without a params argument still compiles. `references` accepts (at, offset, params) and gets
  // the params, while `zoneMap` accepts only the Locator and is called without them. The form with
  // params is tried first, so a feature callable both ways receives them. A feature may return
  // Json or Answer, because Json converts to Answer implicitly.
  if constexpr (std::is_invocable_v<const Feature&, const Args&..., const Json*>) {
    return feature(args..., params);
  } else {
    return feature(args...);
  }
}

// Shared by the wrappers that read params.textDocument, so that they refuse a missing document
// with the same code and wording.
Answer noDocument() {
  return Answer::failed(error_code::INVALID_PARAMS,
                        "params.textDocument.uri names no open document");
}

// A request about the open document of params.textDocument: feature(at).
template <typename Feature>
Method::Request onDocument(Feature feature) {
  // The handler keeps its own copy of `feature`, because it lives on in the static table long
  // after this call has returned. The workspace and the params come anew with each request.
  return [feature](Workspace& workspace, const Json* params) -> Answer {
    const ZoneDocument* document = workspace.documentOf(params);
    // This test has to come before the Locator is made, since the Locator holds a reference to the
    // document.
    if (document == nullptr) return noDocument();
    return answerOf(feature, params, Locator(*document, workspace.encoding));
  };
}

// A request about params.position in it: feature(at, offset).
template <typename Feature>
Method::Request atPosition(Feature feature) {
  return [feature](Workspace& workspace, const Json* params) -> Answer {
    const ZoneDocument* document = workspace.documentOf(params);
    if (document == nullptr) return noDocument();
    const Locator at(*document, workspace.encoding);
    // offsetOf writes `offset` only when both line and character are integers, and returns false
    // otherwise. The conversion counts characters in the workspace's encoding, so features deal in
    // byte offsets alone.
    std::size_t offset = 0;
    if (!at.offsetOf(member(params, "position"), offset))
      return Answer::failed(error_code::INVALID_PARAMS, "params.position is no Position");
    return answerOf(feature, params, at, offset);
  };
}

// A request about params.range in it: feature(at, from, to).
template <typename Feature>
Method::Request inRange(Feature feature) {
  return [feature](Workspace& workspace, const Json* params) -> Answer {
    const ZoneDocument* document = workspace.documentOf(params);
    if (document == nullptr) return noDocument();
    const Locator at(*document, workspace.encoding);
    std::size_t from = 0, to = 0;
    // rangeOf also refuses a range whose end lies before its start: offsets 12 to 5 give
    // INVALID_PARAMS, while 5 to 5, an empty range, passes. Features called from here can rely on
    // from <= to.
    if (!at.rangeOf(member(params, "range"), from, to))
      return Answer::failed(error_code::INVALID_PARAMS, "params.range is no Range");
    return answerOf(feature, params, at, from, to);
  };
}

// Adapts referencesAt to the table: the flag sits one level down, in params.context, and
// referencesAt takes it as a plain bool.
Json references(const Locator& at, std::size_t offset, const Json* params) {
  return referencesAt(at, offset, booleanMember(member(params, "context"), "includeDeclaration"));
}

// Checks only that a new name is present as a string. The name itself goes to renameAt unjudged,
// and whatever Answer that gives, failed or not, is returned as it is.
Answer rename(const Locator& at, std::size_t offset, const Json* params) {
  const std::string* newName = stringMember(params, "newName");
  if (newName == nullptr)
    return Answer::failed(error_code::INVALID_PARAMS, "params.newName is no string");
  return renameAt(at, offset, *newName);
}

// A call hierarchy's incoming or outgoing calls: feature(at, room) for the room of params.item,
// in the open document the item names.
template <typename Feature>
Method::Request ofCallItem(Feature feature) {
  // These requests name their document by the item's own uri instead of params.textDocument, so
  // the open documents are searched directly.
  return [feature](Workspace& workspace, const Json* params) -> Answer {
    const Json* item = member(params, "item");
    const std::string* uri = stringMember(item, "uri");
    // A missing uri is turned into end(), so that the one test below covers both an item without a
    // uri and a uri that is not open.
    const auto found = uri == nullptr ? workspace.documents.end() : workspace.documents.find(*uri);
    if (found == workspace.documents.end())
      return Answer::failed(error_code::INVALID_PARAMS, "params.item.uri names no open document");
    const Locator at(*found->second, workspace.encoding);
    int32_t room = 0;
    if (!roomOfItem(item, room)) {
      // An item that lost its data: the room its selection names.
      std::size_t offset = 0;
      // A start that cannot be read as a position gives a default Spot, which then faces the same
      // test of its kind as a spot found in the text.
      const Spot spot = at.offsetOf(member(member(item, "selectionRange"), "start"), offset)
                            ? found->second->spotAt(offset)
                            : Spot();
      // `spot.room` is used only for these two kinds, the same two that definitions and references
      // accept as naming a room.
      if (spot.kind != Spot::RoomDigits && spot.kind != Spot::ExitValue)
        return Answer::failed(error_code::INVALID_PARAMS, "params.item names no room");
      room = spot.room;
    }
    // A room that the document does not define gets an empty list and no error, for example when
    // its lines were deleted after the item was handed out. `feature` is therefore called only
    // with defined rooms.
    if (!found->second->defined(room)) return Json::array();
    return feature(at, room);
  };
}

// Running out of memory while the map is drawn or put into the result fails this one request with
// REQUEST_FAILED. Other exceptions are not caught here and reach the caller.
Answer zoneMap(const Locator& at) {
  try {
    return Json{
        {"svg", zoneMapSvg(at.document().text().text(), fileNameOfUri(at.document().uri()))}};
  } catch (const std::bad_alloc&) {
    return Answer::failed(error_code::REQUEST_FAILED, mapFailure("out of memory"));
  }
}

// textDocumentSync's change kind for changes sent as ranges of the text.
constexpr int INCREMENTAL_SYNC = 2;

// The documents kept in step, then the requests about them.
const std::vector<Method>& methods() {
  // A row: the method, the capability it adds to and what it adds, its handler (a
  // notification's after the nullptr of no request).
  // clang-format off
  static const std::vector<Method> table = {
      {"textDocument/didOpen", "textDocumentSync", {{"openClose", true}},
       nullptr, openDocument},
      {"textDocument/didChange", "textDocumentSync", {{"change", INCREMENTAL_SYNC}},
       nullptr, changeDocument},
      {"textDocument/didSave", "textDocumentSync", {{"save", {{"includeText", true}}}},
       nullptr, saveDocument},
      {"textDocument/didClose", "textDocumentSync", {{"openClose", true}},
       nullptr, closeDocument},
      {"textDocument/hover", "hoverProvider", true, atPosition(hoverAt)},
      {"textDocument/definition", "definitionProvider", true, atPosition(definitionAt)},
      {"textDocument/references", "referencesProvider", true, atPosition(references)},
      {"textDocument/documentSymbol", "documentSymbolProvider", true, onDocument(documentSymbols)},
      {"textDocument/inlayHint", "inlayHintProvider", true, inRange(inlayHints)},
      {"textDocument/completion", "completionProvider",
       {{"triggerCharacters", Json::array({"\t"})}}, atPosition(completionAt)},
      {"textDocument/prepareRename", "renameProvider", {{"prepareProvider", true}},
       atPosition(prepareRenameAt)},
      {"textDocument/rename", "renameProvider", Json::object(), atPosition(rename)},
      {"textDocument/codeAction", "codeActionProvider",
       {{"codeActionKinds", Json::array({QUICK_FIX_KIND, FIX_ALL_KIND})}}, inRange(codeActions)},
      {"textDocument/semanticTokens/full", "semanticTokensProvider",
       {{"legend", semanticTokensLegend()}, {"full", true}}, onDocument(semanticTokens)},
      {"textDocument/semanticTokens/range", "semanticTokensProvider", {{"range", true}},
       inRange(semanticTokensIn)},
      {"textDocument/foldingRange", "foldingRangeProvider", true, onDocument(foldingRanges)},
      {"textDocument/documentHighlight", "documentHighlightProvider", true,
       atPosition(documentHighlights)},
      {"textDocument/codeLens", "codeLensProvider", {{"resolveProvider", false}},
       onDocument(codeLenses)},
      {"textDocument/prepareCallHierarchy", "callHierarchyProvider", true,
       atPosition(prepareCallHierarchy)},
      {"callHierarchy/incomingCalls", "", nullptr, ofCallItem(incomingCalls)},
      {"callHierarchy/outgoingCalls", "", nullptr, ofCallItem(outgoingCalls)},
      {"zonecheck/map", "experimental", {{"zonecheckMap", true}}, onDocument(zoneMap)},
      {"initialized", "", nullptr, nullptr, watchZoneFiles},
      {"workspace/symbol", "workspaceSymbolProvider", true, workspaceSymbolsOf},
      {"workspace/didChangeWatchedFiles", "", nullptr, nullptr, zoneFilesChanged},
      {"workspace/didChangeWorkspaceFolders", "workspace",
       {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}},
       nullptr, workspaceFoldersChanged},
  };
  // clang-format on
  return table;
}

}  // namespace

// Compares names exactly, row by row. The pointer stays valid until the program ends, because the
// table is a static constant that is built on first use and never changed.
const Method* methodNamed(std::string_view name) {
  for (const Method& method : methods())
    if (method.name == name) return &method;
  return nullptr;
}

// Goes through the rows in table order and builds a fresh object on each call. The order matters
// where rows share a capability, since a later row can replace what an earlier one set.
Json announcedCapabilities() {
  Json capabilities = Json::object();
  for (const Method& method : methods()) {
    // Rows such as callHierarchy/incomingCalls announce nothing of their own. Without this line
    // they would add a member with an empty name.
    if (method.capability.empty()) continue;
    // Indexing creates the member as null at its first mention. Null is no object, so the first
    // row's value is assigned whole in the else branch.
    Json& announced = capabilities[std::string(method.capability)];
    if (announced.is_object() && method.announced.is_object()) {
      // For semanticTokensProvider the first row sets `legend` and `full`, and the next adds
      // `range` beside them. The merge is shallow: a key that both objects hold takes the later
      // row's value. The empty object of textDocument/rename leaves `prepareProvider` as it was.
      announced.update(method.announced);
    } else {
      announced = method.announced;
    }
  }
  return capabilities;
}

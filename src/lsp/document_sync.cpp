// Opening, changing, saving and closing documents.
#include "lsp/document_sync.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lsp/protocol.h"

void openDocument(Workspace& workspace, const Json* params) {
  const Json* item = member(params, "textDocument");
  const std::string* uri = stringMember(item, "uri");
  const std::string* text = stringMember(item, "text");
  if (uri == nullptr || text == nullptr) return;
  int64_t version = 0;
  integerMember(item, "version", version);
  auto document = std::make_unique<ZoneDocument>(*uri, version, *text, workspace.loneCr);
  workspace.publish(*document);
  workspace.documents[*uri] = std::move(document);
}

void changeDocument(Workspace& workspace, const Json* params) {
  ZoneDocument* document = workspace.documentOf(params);
  const Json* changes = member(params, "contentChanges");
  if (document == nullptr || changes == nullptr || !changes->is_array()) return;
  // The positions of a Position object; false when it is none.
  const auto positionOf = [](const Json* position, Position& p) {
    return integerMember(position, "line", p.line) &&
           integerMember(position, "character", p.character);
  };
  // All the edits at once: one change of many edits (a multi-cursor edit, a replace-all) then
  // costs about one pass over the text, not one for each edit.
  std::vector<TextChange> edits;
  for (const Json& change : *changes) {
    const std::string* newText = stringMember(&change, "text");
    if (newText == nullptr) continue;
    TextChange edit;
    edit.text = *newText;
    const Json* range = member(change, "range");
    edit.whole = range == nullptr;
    if (edit.whole || (positionOf(member(range, "start"), edit.from) &&
                       positionOf(member(range, "end"), edit.to)))
      edits.push_back(edit);
  }
  document->editText().apply(edits, workspace.encoding);
  int64_t version = 0;
  if (integerMember(member(params, "textDocument"), "version", version))
    document->setVersion(version);
  document->reanalyse();
  workspace.publish(*document);
}

void closeDocument(Workspace& workspace, const Json* params) {
  const std::string* uri = stringMember(member(params, "textDocument"), "uri");
  if (uri == nullptr || workspace.documents.erase(*uri) == 0) return;
  // A closed file's findings leave the editor's list with it.
  workspace.notify("textDocument/publishDiagnostics",
                   {{"uri", *uri}, {"diagnostics", Json::array()}});
}

void saveDocument(Workspace& workspace, const Json* params) {
  ZoneDocument* document = workspace.documentOf(params);
  const std::string* text = stringMember(params, "text");
  if (document == nullptr || text == nullptr || *text == document->text().text()) return;
  document->editText().setText(*text);
  document->reanalyse();
  workspace.publish(*document);
}

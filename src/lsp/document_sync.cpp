// Opening, changing, saving and closing documents.
#include "lsp/document_sync.h"

#include <cstdint>
#include <memory>
#include <string>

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
  TextDocument& text = document->editText();
  for (const Json& change : *changes) {
    const std::string* newText = stringMember(&change, "text");
    if (newText == nullptr) continue;
    const Json* range = member(change, "range");
    if (range == nullptr) {
      text.setText(*newText);
      continue;
    }
    const Locator at(*document, workspace.encoding);
    std::size_t from = 0, to = 0;
    if (at.rangeOf(range, from, to)) text.replace(from, to, *newText);
  }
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

// The open documents and the way to the client.
#include "lsp/workspace.h"

#include "lsp/diagnostics.h"
#include "lsp/protocol.h"

// A message without a string at textDocument.uri and a uri that is not open both give null, so one
// test covers them. `documents` owns what the pointer names; it lasts as long as the entry.
ZoneDocument* Workspace::documentOf(const Json* params) const {
  const std::string* uri = stringMember(member(params, "textDocument"), "uri");
  if (uri == nullptr) return nullptr;
  const auto found = documents.find(*uri);
  return found == documents.end() ? nullptr : found->second.get();
}

// Without an id the message is a notification, which the client never answers.
void Workspace::notify(const std::string& method, Json params) const {
  send(serialised({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}));
}

void Workspace::publish(const ZoneDocument& document) const {
  // Written as text: see publishedDiagnostics().
  send("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":" +
       publishedDiagnostics(Locator(document, encoding)) + "}");
}

// Fuzzes zonecheck --lsp: arbitrary bytes as an open document's text, with every feature asked
// at every line and an edit made in the middle; or, when the input starts with "Content-", as
// the bytes a client sends, framed and handled as they come.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "lsp/json_access.h"
#include "lsp/language_server.h"
#include "lsp/message_framing.h"

namespace {

Json request(int id, const char* method, Json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

Json position(int64_t line, int64_t character) {
  return {{"line", line}, {"character", character}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(bytesOf(data, size));
  std::size_t sent = 0;
  LanguageServer server([&](const std::string& body) { sent += body.size(); });
  const auto handle = [&](const Json& message) { server.handle(serialised(message)); };
  if (bytes.rfind("Content-", 0) == 0) {
    MessageFraming framing;
    framing.feed(bytes);
    for (Framed f = framing.next(); f.kind != Framed::None; f = framing.next()) {
      if (f.kind == Framed::Fault) {
        server.framingFault(f.body);
      } else {
        server.handle(f.body);
      }
    }
    return 0;
  }
  handle(request(1, "initialize", {{"capabilities", Json::object()}}));
  const std::string uri = "file:///fuzz/zone.txt";
  // The bytes as the text: a JSON string holds any bytes here, as the server gets it parsed.
  handle({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", bytes}}}}}});
  const Json document = {{"uri", uri}};
  int id = 2;
  int64_t lines = 1;
  for (const char c : bytes) lines += c == '\n' || c == '\r';
  for (int64_t line = 0; line < lines && line < 16; ++line) {
    for (const int64_t character : {0, 3, 9}) {
      const Json at = {{"textDocument", document}, {"position", position(line, character)}};
      for (const char* method :
           {"textDocument/hover", "textDocument/definition", "textDocument/completion",
            "textDocument/prepareRename", "textDocument/documentHighlight",
            "textDocument/prepareCallHierarchy"})
        handle(request(id++, method, at));
      // The calls in and out of whatever room stands there, or of none.
      const Json item = {
          {"uri", uri},
          {"data", {{"room", line + character}}},
          {"selectionRange",
           {{"start", position(line, character)}, {"end", position(line, character)}}}};
      handle(request(id++, "callHierarchy/incomingCalls", {{"item", item}}));
      handle(request(id++, "callHierarchy/outgoingCalls", {{"item", item}}));
      Json references = at;
      references["context"] = {{"includeDeclaration", true}};
      handle(request(id++, "textDocument/references", references));
      Json rename = at;
      rename["newName"] = std::to_string(line + character);
      handle(request(id++, "textDocument/rename", rename));
    }
    const Json range = {{"start", position(line, 0)}, {"end", position(line + 1, 0)}};
    handle(request(id++, "textDocument/codeAction",
                   {{"textDocument", document}, {"range", range}, {"context", Json::object()}}));
    handle(request(id++, "textDocument/semanticTokens/range",
                   {{"textDocument", document}, {"range", range}}));
  }
  const Json all = {{"start", position(0, 0)}, {"end", position(lines, 0)}};
  handle(request(id++, "textDocument/inlayHint", {{"textDocument", document}, {"range", all}}));
  handle(request(id++, "textDocument/documentSymbol", {{"textDocument", document}}));
  for (const char* method : {"textDocument/semanticTokens/full", "textDocument/foldingRange",
                             "textDocument/codeLens", "zonecheck/map"})
    handle(request(id++, method, {{"textDocument", document}}));
  handle(request(id++, "textDocument/codeAction",
                 {{"textDocument", document},
                  {"range", all},
                  {"context", {{"only", Json::array({"source.fixAll"})}}}}));
  handle(request(id++, "workspace/symbol", {{"query", bytes.substr(0, 8)}}));
  // One edit in the middle, then everything checked again.
  const Json middle = {{"start", position(lines / 2, 1)}, {"end", position(lines / 2 + 1, 2)}};
  handle({{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params",
           {{"textDocument", {{"uri", uri}, {"version", 2}}},
            {"contentChanges", Json::array({{{"range", middle}, {"text", "7\tx\r\n"}}})}}}});
  handle(request(id++, "textDocument/documentSymbol", {{"textDocument", document}}));
  return 0;
}

// Fuzzes zonecheck --lsp in memory, through the framing and the server as the standard streams
// drive them, with no process and no pipe. An input that starts with "Content-" is the bytes a
// client sends (the corpus holds conversations recorded from Neovim, Emacs and the tests'
// client), fed in two pieces; any other input is an open document's text, with every feature
// asked at a place its first bytes choose, and on the whole of it, and at times an edit made.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "lsp/json_access.h"
#include "lsp/language_server.h"
#include "lsp/message_framing.h"

namespace {

// Feeds `bytes` to a server as a client's stream, cut in two at `cut`.
void converse(std::string_view bytes, std::size_t cut) {
  LanguageServer server([](const std::string&) {});
  MessageFraming framing;
  for (const std::string_view piece : {bytes.substr(0, cut), bytes.substr(cut)}) {
    framing.feed(piece);
    for (Framed f = framing.next(); f.kind != Framed::None; f = framing.next()) {
      if (f.kind == Framed::Fault) {
        server.framingFault(f.body);
      } else {
        server.handle(f.body);
      }
      if (server.exited()) return;
    }
  }
}

// A conversation written out as its framed messages, each built as text.
class Conversation {
 public:
  void request(const char* method, const std::string& params) {
    add("\"id\":" + std::to_string(id_++) + ",\"method\":\"" + method + "\",\"params\":" + params);
  }
  void notify(const char* method, const std::string& params) {
    add("\"method\":\"" + std::string(method) + "\",\"params\":" + params);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void add(const std::string& members) {
    bytes_ += framed("{\"jsonrpc\":\"2.0\"," + members + "}");
  }

  std::string bytes_;
  int id_ = 1;
};

const std::string DOCUMENT = R"({"uri":"file:///fuzz/zone.txt"})";

std::string position(int64_t line, int64_t character) {
  return R"({"line":)" + std::to_string(line) + R"(,"character":)" + std::to_string(character) +
         "}";
}

std::string at(int64_t line, int64_t character) {
  return R"({"textDocument":)" + DOCUMENT + R"(,"position":)" + position(line, character);
}

std::string range(int64_t fromLine, int64_t fromCharacter, int64_t toLine, int64_t toCharacter) {
  return R"({"start":)" + position(fromLine, fromCharacter) + R"(,"end":)" +
         position(toLine, toCharacter) + "}";
}

// The conversation of an editor that opens `text` and asks everything of it.
std::string askingEverything(std::string_view text) {
  Conversation talk;
  talk.request("initialize", R"({"capabilities":{}})");
  talk.notify("initialized", "{}");
  // A JSON string holds any bytes here: what is no UTF-8 is replaced, as an editor would.
  talk.notify("textDocument/didOpen", R"({"textDocument":{"uri":"file:///fuzz/zone.txt",)"
                                      R"("version":1,"text":)" +
                                          serialised(Json(std::string(text))) + "}}");
  int64_t lines = 1;
  for (const char c : text) lines += c == '\n' || c == '\r';
  // Where features are asked: a line and a character the input's first bytes choose.
  const auto chosen = [&](std::size_t i) {
    return i < text.size() ? static_cast<int64_t>(static_cast<unsigned char>(text[i])) : 0;
  };
  const int64_t line = chosen(0) % lines, character = chosen(1) % 12;
  for (const char* method : {"textDocument/hover", "textDocument/definition",
                             "textDocument/completion", "textDocument/prepareRename",
                             "textDocument/documentHighlight", "textDocument/prepareCallHierarchy"})
    talk.request(method, at(line, character) + "}");
  // The calls in and out of whatever room stands there, or of none.
  const std::string item = R"({"item":{"uri":"file:///fuzz/zone.txt","data":{"room":)" +
                           std::to_string(chosen(2) % 200) + R"(},"selectionRange":)" +
                           range(line, character, line, character) + "}}";
  talk.request("callHierarchy/incomingCalls", item);
  talk.request("callHierarchy/outgoingCalls", item);
  talk.request("textDocument/references",
               at(line, character) + R"(,"context":{"includeDeclaration":true}})");
  talk.request("textDocument/rename",
               at(line, character) + R"(,"newName":")" + std::to_string(chosen(2) % 200) + "\"}");
  const std::string everything = range(0, 0, lines, 0);
  talk.request("textDocument/codeAction", R"({"textDocument":)" + DOCUMENT + R"(,"range":)" +
                                              everything + R"(,"context":{}})");
  talk.request("textDocument/inlayHint",
               R"({"textDocument":)" + DOCUMENT + R"(,"range":)" + everything + "}");
  talk.request("textDocument/codeAction", R"({"textDocument":)" + DOCUMENT + R"(,"range":)" +
                                              everything +
                                              R"(,"context":{"only":["source.fixAll"]}})");
  talk.request(
      "textDocument/semanticTokens/range",
      R"({"textDocument":)" + DOCUMENT + R"(,"range":)" + range(line, 0, line + 1, 0) + "}");
  for (const char* method : {"textDocument/documentSymbol", "textDocument/semanticTokens/full",
                             "textDocument/foldingRange", "textDocument/codeLens", "zonecheck/map"})
    talk.request(method, R"({"textDocument":)" + DOCUMENT + "}");
  talk.request("workspace/symbol",
               R"({"query":)" + serialised(Json(std::string(text.substr(0, 8)))) + "}");
  // An edit, made when the input's third byte is odd (each makes the zone checked again).
  if (chosen(3) % 2 == 1) {
    talk.notify("textDocument/didChange",
                R"({"textDocument":{"uri":"file:///fuzz/zone.txt","version":2},)"
                R"("contentChanges":[{"range":)" +
                    range(line, character, line + 1, 2) + R"(,"text":"7\tx\r\n"}]})");
    talk.request("textDocument/documentSymbol", R"({"textDocument":)" + DOCUMENT + "}");
  }
  talk.request("shutdown", "null");
  talk.notify("exit", "null");
  return talk.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = bytesOf(data, size);
  if (bytes.rfind("Content-", 0) == 0) {
    // Cut where the input's last byte says, so that messages come in pieces too.
    converse(bytes, size == 0 ? 0 : data[size - 1] * size / 256);
    return 0;
  }
  const std::string conversation = askingEverything(bytes);
  converse(conversation, conversation.size());
  return 0;
}

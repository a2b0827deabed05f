// Fuzzes zonecheck --lsp in memory, through the framing and the server as the standard streams
// drive them, with no process and no pipe. An input that starts with "Content-" is the bytes a
// client sends (the corpus holds conversations recorded from Neovim, Emacs and the tests'
// client), fed in two pieces; any other input is a byte that chooses what is asked, then an
// open document's text, with the chosen features asked at a place its first bytes choose.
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

// What one input asks of the server besides opening its document: the low bits of its first
// byte choose one group of requests, the others how the client counts and what it does to the
// document. One group at a time keeps each input cheap (every group checks or draws much of the
// zone) and lets the inputs that reach one feature's corners be kept apart from the others'.
enum Asked : unsigned {
  GROUP_BITS = 7,  // which group of requests (below)
  EDIT = 8,        // an edit made before the requests
  UTF8 = 16,       // positions in UTF-8, offered by the client
  NAMED = 32,      // a client that names itself, for whom a lone CR ends a line
  SAVED = 64,      // the document saved, with the text it was opened with
  CLOSED = 128,    // the document closed at the end, and asked after
};

// The conversation of an editor that opens `text` and asks of it what `asked` chooses.
std::string conversationAsking(unsigned asked, std::string_view text) {
  Conversation talk;
  std::string initialize = R"({"capabilities":{)";
  if ((asked & UTF8) != 0) initialize += R"("general":{"positionEncodings":["utf-8"]})";
  initialize += "}";
  if ((asked & NAMED) != 0) initialize += R"(,"clientInfo":{"name":"fuzz"})";
  talk.request("initialize", initialize + "}");
  talk.notify("initialized", "{}");
  // A JSON string holds any bytes here: what is no UTF-8 is replaced, as an editor would.
  const std::string textJson = serialised(Json(std::string(text)));
  talk.notify("textDocument/didOpen", R"({"textDocument":{"uri":"file:///fuzz/zone.txt",)"
                                      R"("version":1,"text":)" +
                                          textJson + "}}");
  int64_t lines = 1;
  for (const char c : text) lines += c == '\n' || c == '\r';
  // Where features are asked: a line and a character the text's first bytes choose.
  const auto chosen = [&](std::size_t i) {
    return i < text.size() ? static_cast<int64_t>(static_cast<unsigned char>(text[i])) : 0;
  };
  const int64_t line = chosen(0) % lines, character = chosen(1) % 12;
  const int64_t room = chosen(2) % 200;
  if ((asked & EDIT) != 0) {
    talk.notify("textDocument/didChange",
                R"({"textDocument":{"uri":"file:///fuzz/zone.txt","version":2},)"
                R"("contentChanges":[{"range":)" +
                    range(line, character, line + 1, 2) + R"(,"text":"7\tx\r\n"}]})");
  }
  if ((asked & SAVED) != 0)
    talk.notify("textDocument/didSave",
                R"({"textDocument":)" + DOCUMENT + R"(,"text":)" + textJson + "}");
  const std::string here = at(line, character);
  const std::string document = R"({"textDocument":)" + DOCUMENT;
  const std::string everything = range(0, 0, lines, 0);
  // The calls in and out of whatever room stands there, or of none.
  const std::string item = R"({"item":{"uri":"file:///fuzz/zone.txt","data":{"room":)" +
                           std::to_string(room) + R"(},"selectionRange":)" +
                           range(line, character, line, character) + "}}";
  switch (asked & GROUP_BITS) {
    case 0:
      for (const char* method :
           {"textDocument/hover", "textDocument/definition", "textDocument/completion"})
        talk.request(method, here + "}");
      break;
    case 1:
      talk.request("textDocument/prepareRename", here + "}");
      talk.request("textDocument/rename", here + R"(,"newName":")" + std::to_string(room) + "\"}");
      talk.request("textDocument/references", here + R"(,"context":{"includeDeclaration":true}})");
      talk.request("textDocument/documentHighlight", here + "}");
      break;
    case 2:
      talk.request("textDocument/prepareCallHierarchy", here + "}");
      talk.request("callHierarchy/incomingCalls", item);
      talk.request("callHierarchy/outgoingCalls", item);
      break;
    case 3:
      talk.request("textDocument/codeAction",
                   document + R"(,"range":)" + range(line, 0, line + 1, 0) + R"(,"context":{}})");
      talk.request("textDocument/codeAction", document + R"(,"range":)" + everything +
                                                  R"(,"context":{"only":["source.fixAll"]}})");
      break;
    case 4:
      talk.request("textDocument/inlayHint", document + R"(,"range":)" + everything + "}");
      talk.request("textDocument/codeLens", document + "}");
      break;
    case 5:
      talk.request("textDocument/semanticTokens/range",
                   document + R"(,"range":)" + range(line, 0, line + 1, 0) + "}");
      talk.request("textDocument/semanticTokens/full", document + "}");
      talk.request("textDocument/foldingRange", document + "}");
      break;
    case 6:
      talk.request("textDocument/documentSymbol", document + "}");
      talk.request("workspace/symbol",
                   R"({"query":)" + serialised(Json(std::string(text.substr(0, 8)))) + "}");
      break;
    default:
      talk.request("zonecheck/map", document + "}");
      break;
  }
  if ((asked & CLOSED) != 0) {
    talk.notify("textDocument/didClose", document + "}");
    talk.request("textDocument/hover", here + "}");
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
  // The first byte says what is asked of the rest, the document's text.
  const unsigned asked = size == 0 ? 0 : data[0];
  const std::string conversation = conversationAsking(asked, bytes.substr(size == 0 ? 0 : 1));
  converse(conversation, conversation.size());
  return 0;
}

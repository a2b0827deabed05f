// The language server's lifecycle, documents and methods.
#include "lsp/language_server.h"

#include <new>

#include "lsp/diagnostics.h"
#include "lsp/editing.h"
#include "lsp/json_text.h"
#include "lsp/navigation.h"
#include "lsp/protocol.h"
#include "lsp/quick_fixes.h"
#include "platform/output.h"
#include "platform/program_info.h"
#include "zone/ascii_case.h"

namespace {

// Deeper than any message of the protocol; a deeper one is refused before it is parsed.
constexpr int MOST_NESTING = 64;

// Whether the JSON text nests arrays and objects more than MOST_NESTING deep.
bool nestsTooDeep(std::string_view body) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : body) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MOST_NESTING) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// What a lone CR is to the client's editor. The protocol makes it a line end, but the
// editors of the Vim and Emacs families keep it within its line (shown as ^M) and count their
// positions so: Neovim and Vim's clients name themselves, Emacs's eglot sends no name.
LoneCr loneCrOf(const Json* params) {
  const Json* client = member(params, "clientInfo");
  const std::string* name = stringMember(client, "name");
  if (client == nullptr) return LoneCr::InLine;
  if (name == nullptr) return LoneCr::EndsLine;
  const std::string lower = asciiLowered(*name);
  for (const char* family : {"vim", "emacs", "eglot"})
    if (lower.find(family) != std::string::npos) return LoneCr::InLine;
  return LoneCr::EndsLine;
}

// Whether the list of encodings at `list` holds "utf-8".
bool offersUtf8(const Json* list) {
  if (list == nullptr || !list->is_array()) return false;
  for (const Json& encoding : *list)
    if (encoding.is_string() && encoding.get_ref<const std::string&>() == "utf-8") return true;
  return false;
}

}  // namespace

void LanguageServer::framingFault(const std::string& why) {
  respondError(nullptr, error_code::PARSE_ERROR, why);
}

void LanguageServer::handle(std::string_view body) {
  if (nestsTooDeep(body)) {
    respondError(nullptr, error_code::INVALID_REQUEST,
                 "the message nests deeper than " + std::to_string(MOST_NESTING) + " levels");
    return;
  }
  std::string repaired;
  if (replaceLoneSurrogates(body, repaired)) body = repaired;
  Json message = Json::parse(body.begin(), body.end(), nullptr, false);
  if (message.is_discarded()) {
    respondError(nullptr, error_code::PARSE_ERROR, "the message is not valid JSON");
    return;
  }
  // The accessors throw nothing; this is for memory running out, and for what was missed. A
  // request gets the error as its answer; a notification has none, so it goes to the log.
  const auto failed = [&](const std::string& why) {
    const Json* id = member(message, "id");
    if (id != nullptr && (id->is_string() || id->is_number_integer() || id->is_number_unsigned())) {
      respondError(*id, error_code::INTERNAL_ERROR, why);
    } else {
      standardError() << "zonecheck: " << why << endLine;
    }
  };
  try {
    dispatch(message);
  } catch (const std::bad_alloc&) {
    failed("out of memory");
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

void LanguageServer::dispatch(const Json& message) {
  const std::string* method = stringMember(&message, "method");
  const Json* id = member(message, "id");
  if (!message.is_object() || method == nullptr ||
      (id != nullptr && !id->is_string() && !id->is_number_integer() &&
       !id->is_number_unsigned())) {
    // A response to a request of ours would land here too; the server sends none.
    if (message.is_object() && method == nullptr && id != nullptr &&
        (member(message, "result") != nullptr || member(message, "error") != nullptr))
      return;
    respondError(id != nullptr && (id->is_string() || id->is_number()) ? *id : Json(),
                 error_code::INVALID_REQUEST, "not a JSON-RPC request or notification");
    return;
  }
  const Json* params = member(message, "params");
  if (id != nullptr) {
    request(*id, *method, params);
  } else {
    notification(*method, params);
  }
}

void LanguageServer::request(const Json& id, const std::string& method, const Json* params) {
  if (method == "initialize") {
    if (initialized_) return respondError(id, error_code::INVALID_REQUEST, "already initialized");
    initialized_ = true;
    return respond(id, initialize(params));
  }
  if (!initialized_)
    return respondError(id, error_code::SERVER_NOT_INITIALIZED, "initialize comes first");
  if (shutDown_)
    return respondError(id, error_code::INVALID_REQUEST,
                        "the server is shut down; only exit is left");
  if (method == "shutdown") {
    shutDown_ = true;
    return respond(id, nullptr);
  }

  const auto answer = [&](const Answer& a) {
    if (a.error != 0) return respondError(id, a.error, a.message);
    respond(id, a.result);
  };
  using Feature = std::function<Answer(const Locator&, std::size_t offset)>;
  // The methods that take a position in a document.
  static const std::map<std::string, Feature> atPosition = {
      {"textDocument/hover",
       [](const Locator& at, std::size_t o) { return Answer(hoverAt(at, o)); }},
      {"textDocument/definition",
       [](const Locator& at, std::size_t o) { return Answer(definitionAt(at, o)); }},
      {"textDocument/completion",
       [](const Locator& at, std::size_t o) { return Answer(completionAt(at, o)); }},
      {"textDocument/prepareRename", prepareRenameAt},
  };
  const bool positional = atPosition.count(method) != 0 || method == "textDocument/references" ||
                          method == "textDocument/rename";
  const bool ranged = method == "textDocument/inlayHint" || method == "textDocument/codeAction";
  if (!positional && !ranged && method != "textDocument/documentSymbol")
    return respondError(id, error_code::METHOD_NOT_FOUND, "no method " + method);

  ZoneDocument* document = documentOf(params);
  if (document == nullptr) {
    return respondError(id, error_code::INVALID_PARAMS,
                        "params.textDocument.uri names no open document");
  }
  const Locator at(*document, encoding_);
  if (method == "textDocument/documentSymbol") return respond(id, documentSymbols(at));

  std::size_t offset = 0, to = 0;
  if (ranged) {
    if (!at.rangeOf(member(params, "range"), offset, to))
      return respondError(id, error_code::INVALID_PARAMS, "params.range is no Range");
    if (method == "textDocument/inlayHint") return respond(id, inlayHints(at, offset, to));
    // Only quick fixes are offered; a client that asks for other kinds only gets none.
    if (const Json* only = member(member(params, "context"), "only"); only != nullptr) {
      bool wanted = !only->is_array();
      if (only->is_array())
        for (const Json& kind : *only)
          wanted = wanted || (kind.is_string() && kind.get_ref<const std::string&>() == "quickfix");
      if (!wanted) return respond(id, Json::array());
    }
    return respond(id, quickFixes(at, offset, to));
  }
  if (!at.offsetOf(member(params, "position"), offset))
    return respondError(id, error_code::INVALID_PARAMS, "params.position is no Position");
  if (method == "textDocument/references") {
    return respond(
        id,
        referencesAt(at, offset, booleanMember(member(params, "context"), "includeDeclaration")));
  }
  if (method == "textDocument/rename") {
    const std::string* newName = stringMember(params, "newName");
    if (newName == nullptr)
      return respondError(id, error_code::INVALID_PARAMS, "params.newName is no string");
    return answer(renameAt(at, offset, *newName));
  }
  answer(atPosition.find(method)->second(at, offset));
}

void LanguageServer::notification(const std::string& method, const Json* params) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  // Before initialize, and after shutdown, notifications are dropped, as the protocol says.
  if (!initialized_ || shutDown_) return;
  if (method == "textDocument/didOpen") return open(params);
  if (method == "textDocument/didChange") return change(params);
  if (method == "textDocument/didClose") return close(params);
  if (method == "textDocument/didSave") return save(params);
  // Anything else, "initialized" and "$/cancelRequest" among them, needs nothing: the answers
  // are given in order, each as soon as its request has come.
}

Json LanguageServer::initialize(const Json* params) {
  const Json* capabilities = member(params, "capabilities");
  Json result = {
      {"capabilities",
       {{"textDocumentSync",
         {{"openClose", true}, {"change", 2}, {"save", {{"includeText", true}}}}},
        {"hoverProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"documentSymbolProvider", true},
        {"inlayHintProvider", true},
        {"completionProvider", {{"triggerCharacters", Json::array({"\t"})}}},
        {"renameProvider", {{"prepareProvider", true}}},
        {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}}}},
      {"serverInfo", {{"name", "zonecheck"}, {"version", std::string(PROGRAM_VERSION)}}}};
  // UTF-8 positions where the client offers them: in the protocol's own field (3.17), or in
  // the older offsetEncoding that Neovim and clangd's clients send.
  if (offersUtf8(member(member(capabilities, "general"), "positionEncodings"))) {
    encoding_ = PositionEncoding::Utf8;
    result["capabilities"]["positionEncoding"] = "utf-8";
  } else if (offersUtf8(member(capabilities, "offsetEncoding"))) {
    encoding_ = PositionEncoding::Utf8;
    result["offsetEncoding"] = "utf-8";
  } else {
    result["capabilities"]["positionEncoding"] = "utf-16";
  }
  loneCr_ = loneCrOf(params);
  return result;
}

ZoneDocument* LanguageServer::documentOf(const Json* params) {
  const std::string* uri = stringMember(member(params, "textDocument"), "uri");
  if (uri == nullptr) return nullptr;
  const auto found = documents_.find(*uri);
  return found == documents_.end() ? nullptr : found->second.get();
}

void LanguageServer::open(const Json* params) {
  const Json* item = member(params, "textDocument");
  const std::string* uri = stringMember(item, "uri");
  const std::string* text = stringMember(item, "text");
  if (uri == nullptr || text == nullptr) return;
  int64_t version = 0;
  integerMember(item, "version", version);
  auto document = std::make_unique<ZoneDocument>(*uri, version, *text, loneCr_);
  publish(*document);
  documents_[*uri] = std::move(document);
}

void LanguageServer::change(const Json* params) {
  ZoneDocument* document = documentOf(params);
  const Json* changes = member(params, "contentChanges");
  if (document == nullptr || changes == nullptr || !changes->is_array()) return;
  // The positions of a Position object; false when it is none.
  const auto positionOf = [](const Json* position, Position& p) {
    return integerMember(position, "line", p.line) &&
           integerMember(position, "character", p.character);
  };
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
  document->editText().apply(edits, encoding_);
  int64_t version = 0;
  if (integerMember(member(params, "textDocument"), "version", version))
    document->setVersion(version);
  document->reanalyse();
  publish(*document);
}

void LanguageServer::close(const Json* params) {
  const std::string* uri = stringMember(member(params, "textDocument"), "uri");
  if (uri == nullptr || documents_.erase(*uri) == 0) return;
  // A closed file's findings leave the editor's list with it.
  notify("textDocument/publishDiagnostics", {{"uri", *uri}, {"diagnostics", Json::array()}});
}

void LanguageServer::save(const Json* params) {
  ZoneDocument* document = documentOf(params);
  const std::string* text = stringMember(params, "text");
  if (document == nullptr || text == nullptr || *text == document->text().text()) return;
  document->editText().setText(*text);
  document->reanalyse();
  publish(*document);
}

void LanguageServer::publish(const ZoneDocument& document) {
  send_("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":" +
        publishedDiagnostics(Locator(document, encoding_)) + "}");
}

void LanguageServer::respond(const Json& id, Json result) {
  send_(serialised({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}));
}

void LanguageServer::respondError(const Json& id, int code, const std::string& message) {
  send_(serialised(
      {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}));
}

void LanguageServer::notify(const std::string& method, Json params) {
  send_(serialised({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}));
}

// The language server's lifecycle, and the dispatch of messages to the table of methods.
#include "lsp/language_server.h"

#include <new>

#include "lsp/json_text.h"
#include "lsp/method_table.h"
#include "lsp/protocol.h"
#include "lsp/workspace_zones.h"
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

  const Method* row = methodNamed(method);
  if (row == nullptr || !row->request)
    return respondError(id, error_code::METHOD_NOT_FOUND, "no method " + method);
  const Answer answer = row->request(workspace_, params);
  if (answer.error != 0) return respondError(id, answer.error, answer.message);
  respond(id, answer.result);
}

void LanguageServer::notification(const std::string& method, const Json* params) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  // Before initialize, and after shutdown, notifications are dropped, as the protocol says.
  if (!initialized_ || shutDown_) return;
  // Anything not in the table, "$/cancelRequest" among them, needs nothing:
  // the answers are given in order, each as soon as its request has come.
  const Method* row = methodNamed(method);
  if (row != nullptr && row->notification) row->notification(workspace_, params);
}

Json LanguageServer::initialize(const Json* params) {
  const Json* capabilities = member(params, "capabilities");
  Json result = {
      {"capabilities", announcedCapabilities()},
      {"serverInfo", {{"name", "zonecheck"}, {"version", std::string(PROGRAM_VERSION)}}}};
  // UTF-8 positions where the client offers them: in the protocol's own field (3.17), or in
  // the older offsetEncoding that Neovim and clangd's clients send.
  if (offersUtf8(member(member(capabilities, "general"), "positionEncodings"))) {
    workspace_.encoding = PositionEncoding::Utf8;
    result["capabilities"]["positionEncoding"] = "utf-8";
  } else if (offersUtf8(member(capabilities, "offsetEncoding"))) {
    workspace_.encoding = PositionEncoding::Utf8;
    result["offsetEncoding"] = "utf-8";
  } else {
    result["capabilities"]["positionEncoding"] = "utf-16";
  }
  workspace_.loneCr = loneCrOf(params);
  startZoneIndex(workspace_, params);
  return result;
}

bool LanguageServer::workWhileIdle() {
  if (!initialized_ || shutDown_) return false;
  try {
    return indexZonesWhileIdle(workspace_);
  } catch (const std::exception&) {
    return false;  // the memory for the index ran out: it stays as far as it got
  }
}

void LanguageServer::respond(const Json& id, Json result) {
  workspace_.send(serialised({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}));
}

void LanguageServer::respondError(const Json& id, int code, const std::string& message) {
  workspace_.send(serialised(
      {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}));
}

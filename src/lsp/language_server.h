// The language server: the protocol's lifecycle, the open documents, and each method's answer.
// It takes message bodies and hands back the bodies it sends; the framing and the streams are
// the caller's.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lsp/json_access.h"
#include "lsp/text_document.h"
#include "lsp/zone_document.h"

class LanguageServer {
 public:
  using Send = std::function<void(const std::string& body)>;
  explicit LanguageServer(Send send) : send_(std::move(send)) {}

  // Handles one message body. Nothing in it can make this throw: what is wrong with it is
  // answered with the protocol's errors.
  void handle(std::string_view body);
  // Answers a message whose headers were wrong: a parse error without an id.
  void framingFault(const std::string& why);

  // After `exit`: the status the process ends with, 0 when `shutdown` came first.
  bool exited() const { return exited_; }
  int exitStatus() const { return shutDown_ ? 0 : 1; }

  // The open documents, for the benchmark's count of memory.
  std::size_t openDocuments() const { return documents_.size(); }

 private:
  void dispatch(const Json& message);
  void request(const Json& id, const std::string& method, const Json* params);
  void notification(const std::string& method, const Json* params);

  void respond(const Json& id, Json result);
  void respondError(const Json& id, int code, const std::string& message);
  void notify(const std::string& method, Json params);

  Json initialize(const Json* params);
  void open(const Json* params);
  void change(const Json* params);
  void close(const Json* params);
  void save(const Json* params);
  void publish(const ZoneDocument& document);
  // The open document that params.textDocument.uri names, or null.
  ZoneDocument* documentOf(const Json* params);

  Send send_;
  bool initialized_ = false, shutDown_ = false, exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  LoneCr loneCr_ = LoneCr::EndsLine;  // as the client's editor holds it
  std::map<std::string, std::unique_ptr<ZoneDocument>> documents_;
};

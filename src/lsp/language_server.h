// The language server: the protocol's lifecycle, and each message handed to its method in the
// table of methods. It takes message bodies and hands back the bodies it sends; the framing
// and the streams are the caller's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "lsp/json_access.h"
#include "lsp/workspace.h"

class LanguageServer {
 public:
  using Send = Workspace::Send;
  explicit LanguageServer(Send send) : workspace_(std::move(send)) {}

  // Handles one message body. Nothing in it can make this throw: what is wrong with it is
  // answered with the protocol's errors.
  void handle(std::string_view body);
  // Answers a message whose headers were wrong: a parse error without an id.
  void framingFault(const std::string& why);

  // After `exit`: the status the process ends with, 0 when `shutdown` came first.
  bool exited() const { return exited_; }
  int exitStatus() const { return shutDown_ ? 0 : 1; }

  // Does a slice of the work that waits for a quiet moment (reading the workspace's zone
  // files); false when none is left. Call it while no message waits.
  bool workWhileIdle();

  // The open documents, for the benchmark's count of memory.
  std::size_t openDocuments() const { return workspace_.documents.size(); }

 private:
  void dispatch(const Json& message);
  void request(const Json& id, const std::string& method, const Json* params);
  void notification(const std::string& method, const Json* params);

  void respond(const Json& id, Json result);
  void respondError(const Json& id, int code, const std::string& message);

  Json initialize(const Json* params);

  Workspace workspace_;
  bool initialized_ = false, shutDown_ = false, exited_ = false;
};

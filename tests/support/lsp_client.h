// A language client of the tests' own: starts `zonecheck --lsp` on pipes, frames what it sends
// and reads back what the server answers, every wait bounded in time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class LspClient {
 public:
  // Starts the server: the program and arguments that LSP_TEST_SERVER names (apart by
  // blanks, such as "wine zonecheck.exe --lsp"), else ZONECHECK_EXE --lsp.
  LspClient();
  ~LspClient();  // ends the server if it still runs
  LspClient(const LspClient&) = delete;
  LspClient& operator=(const LspClient&) = delete;

  // The bytes as they stand, framed or not.
  void sendRaw(const std::string& bytes);
  // One message, framed.
  void send(const nlohmann::json& message);
  // Sends a request and gives back its id.
  int64_t request(const std::string& method, const nlohmann::json& params);
  void notify(const std::string& method, const nlohmann::json& params);
  // The answer to request `id`: the whole response object, or null after `limit`.
  nlohmann::json responseTo(int64_t id, std::chrono::milliseconds limit = std::chrono::seconds(20));
  // request() and responseTo() in one.
  nlohmann::json call(const std::string& method, const nlohmann::json& params);
  // The next notification named `method` not taken yet, or null after `limit`.
  nlohmann::json nextNotification(const std::string& method,
                                  std::chrono::milliseconds limit = std::chrono::seconds(20));
  // The next message of any kind, or null after `limit`.
  nlohmann::json nextMessage(std::chrono::milliseconds limit = std::chrono::seconds(20));

  // initialize, with the capabilities and the client's name given (null sends none), and
  // initialized; gives back the result. By default a client that counts lines as the protocol
  // does.
  nlohmann::json initialize(const nlohmann::json& capabilities = nlohmann::json::object(),
                            const nlohmann::json& clientInfo = {{"name", "zonecheck's tests"}});
  // didOpen of `text` as `uri`; gives back the diagnostics published for it.
  nlohmann::json open(const std::string& uri, const std::string& text);

  pid_t pid() const { return pid_; }
  // Closes the server's standard input.
  void closeInput();
  // The exit status once the server ends, or -1 when it has not ended within `limit` (or
  // ended by a signal).
  int exitStatus(std::chrono::milliseconds limit = std::chrono::seconds(20));

 private:
  // The first message, read before or within `limit`, that `wanted` accepts; the others read
  // on the way wait for their turn. Null when none came.
  nlohmann::json firstMessage(const std::function<bool(const nlohmann::json&)>& wanted,
                              std::chrono::milliseconds limit);
  // Reads what has come, waiting up to `limit`; false when nothing more can come.
  bool readMore(std::chrono::milliseconds limit);
  // Takes one whole message from what was read, or null.
  nlohmann::json takeMessage();

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;  // the server's standard input and output
  int status_ = -2;
  int64_t nextId_ = 1;
  std::string read_;
  std::vector<nlohmann::json> waiting_;  // messages read but not taken yet
};

// A TextDocumentPositionParams.
nlohmann::json at(const std::string& uri, int64_t line, int64_t character);

// zonecheck's language server for the web page's editor: the page hands it one message body at
// a time, in memory, and takes back what the server sent in reply. Exported from zonecheck's
// module; the server lives as long as the module.
#include <cstddef>
#include <string>
#include <string_view>

#include "lsp/language_server.h"

namespace {

// What the server sent while it handled the latest message: a JSON array of the bodies.
std::string& replies() {
  static std::string sent;
  return sent;
}

LanguageServer& pageServer() {
  static LanguageServer server([](const std::string& body) {
    std::string& sent = replies();
    sent += sent.size() > 1 ? "," : "";
    sent += body;
  });
  return server;
}

}  // namespace

// Handles the message body `body` (`size` bytes of UTF-8 JSON) and gives back the bodies sent
// for it, as the text of a JSON array (NUL-terminated), valid until the next call.
extern "C" const char* zonecheckServe(const char* body, std::size_t size) {
  std::string& sent = replies();
  sent = "[";
  pageServer().handle(std::string_view(body, size));
  sent += "]";
  return sent.c_str();
}

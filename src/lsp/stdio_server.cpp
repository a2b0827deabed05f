// The language server over standard input and output.
#include "lsp/stdio_server.h"

#include <string>
#include <vector>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"
#include "platform/binary_stdio.h"
#include "platform/output.h"

int runLanguageServer() {
  useBinaryStandardStreams();
  bool writeFailed = false;
  LanguageServer server([&](const std::string& body) {
    if (writeFailed) return;
    const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    writeFailed = writeFully(1, header, body) != 0;
  });
  MessageFraming framing;
  std::vector<char> block(64 * 1024);
  for (;;) {
    // Between messages, the work that waits for a quiet moment, a slice at a time.
    while (!standardInputWaiting() && server.workWhileIdle()) {
    }
    const long got = readStandardInput(block.data(), block.size());
    if (got <= 0) return 1;  // the client went without exit
    framing.feed({block.data(), static_cast<std::size_t>(got)});
    for (Framed framed = framing.next(); framed.kind != Framed::None; framed = framing.next()) {
      if (framed.kind == Framed::Fault) {
        server.framingFault(framed.body);
      } else {
        server.handle(framed.body);
      }
      if (server.exited()) return server.exitStatus();
      if (writeFailed) return 1;
    }
  }
}

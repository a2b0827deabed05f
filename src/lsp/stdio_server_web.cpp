// `zonecheck --lsp` in the web page: no editor talks to it there, so the server stays out of the
// page, which is the smaller for it.
#include <iostream>

#include "lsp/stdio_server.h"

int runLanguageServer() {
  std::cerr << "zonecheck: --lsp is for an editor; the web page does not serve it\n";
  return 2;
}

// The console's input, shared by every system.
#include "platform/console.h"

#include <utility>

TextReader& consoleInput() {
  static TextReader reader;
  static const bool started = (reader.useStandardInput(), true);
  (void)started;
  return reader;
}

void setConsoleInput(std::string bytes) { consoleInput().useBytes(std::move(bytes)); }

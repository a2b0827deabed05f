// The emulator's entry point.
#include <new>
#include <string>
#include <vector>

#include "platform/key_press.h"
#include "platform/output.h"
#include "platform/program_entry.h"
#include "platform/program_info.h"
#include "shell/command_loop.h"

int programMain(const std::vector<std::string>& arguments) {
  try {
    const int status = runShell(arguments);
    // A wrong command line, told in a window that would close before it could be read.
    if (status == 2) holdOwnConsoleWindow();
    return status;
  } catch (const std::bad_alloc&) {
    // Standard error flushes what standard output gathered first; neither needs memory.
    standardError() << PROGRAM_NAME << ": out of memory" << endLine;
    return 1;
  }
}

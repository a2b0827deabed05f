// The emulator's entry point.
#include <new>

#include "platform/output.h"
#include "shell/command_loop.h"
#include "shell/shell_state.h"

int main(int argc, char** argv) {
  try {
    return runShell({argv + 1, argv + argc});
  } catch (const std::bad_alloc&) {
    // Standard error flushes what standard output gathered first; neither needs memory.
    standardError() << PROGRAM_NAME << ": out of memory" << endLine;
    return 1;
  }
}

// The emulator's entry point. Command-line arguments are ignored.
#include "shell/command_loop.h"

int main() { return runShell(); }

// The emulator's entry point.
#include "shell/command_loop.h"

int main(int argc, char** argv) { return runShell({argv + 1, argv + argc}); }

// Ctrl-C on Windows: the C runtime's signal(), whose handler the console calls on a thread of
// its own while the program's calls go on.
#include <csignal>

#include "platform/interrupt.h"

void catchInterrupt(void (*handler)(int)) { std::signal(SIGINT, handler); }

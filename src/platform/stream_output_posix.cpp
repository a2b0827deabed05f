// Standard output as a std::ostream, elsewhere: a terminal takes UTF-8 as it comes.
#include <unistd.h>

#include "platform/stream_output.h"

void showUtf8OnConsole() {}

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

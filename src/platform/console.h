// The console's input: what the shell reads its commands from.
#pragma once

#include <string>

#include "platform/text_reader.h"

// The console's input: standard input, unless a test or fuzzer has set bytes in its place.
TextReader& consoleInput();
// Makes the console read `bytes` from memory from now on; such a console is never a terminal.
void setConsoleInput(std::string bytes);

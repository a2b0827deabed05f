// A program's entry on Windows: wmain() takes the command line in UTF-16.
#include "platform/program_arguments.h"
#include "platform/program_entry.h"

int wmain(int argc, wchar_t** argv) { return programMain(utf8Arguments(argc, argv)); }

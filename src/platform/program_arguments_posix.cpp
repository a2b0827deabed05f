// The command line elsewhere: bytes, printed as they are.
#include "platform/program_arguments.h"

std::string displayedPath(const std::string& path) { return path; }

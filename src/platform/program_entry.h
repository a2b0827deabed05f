// A program's entry: each system's main() hands the command line to programMain(), in UTF-8.
// On Windows the system holds the command line in UTF-16: taken so, a path outside the code
// page still opens.
#pragma once

#include <string>
#include <vector>

// Defined by each program: runs it with the arguments that follow its name, and gives back its
// exit status.
int programMain(const std::vector<std::string>& arguments);

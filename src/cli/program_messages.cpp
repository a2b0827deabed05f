// The programs' failure messages.
#include "cli/program_messages.h"

#include <cstring>

// PROBLEM carries no line end of its own: this adds one after it and one after the hint, so the
// result is exactly two lines when `problem` is one.
std::string usageErrorText(std::string_view program, std::string_view problem) {
  const std::string name(program);
  return name + ": " + std::string(problem) + "\nTry '" + name + " --help' for more information.\n";
}

// std::strerror may reuse its buffer on a later call, so its text is copied into the result at
// once.
std::string writeErrorText(std::string_view program, int error) {
  return std::string(program) + ": cannot write standard output: " + std::strerror(error) + "\n";
}

std::string readErrorText(std::string_view program, std::string_view what, int error) {
  return readErrorText(program, what, std::strerror(error));
}

// The errno overload ends here, its reason already turned into words.
std::string readErrorText(std::string_view program, std::string_view what,
                          std::string_view reason) {
  // An empty name is shown as one, not as nothing at all.
  const std::string name = what.empty() ? "''" : std::string(what);
  return std::string(program) + ": cannot read " + name + ": " + std::string(reason) + "\n";
}

// The shift drops any part of a MiB: 4194304 bytes give "4 MiB", so `most` should be a whole
// number of MiB.
std::string lineCutText(std::string_view program, std::size_t most) {
  const std::string size = std::to_string(most >> 20) + " MiB";
  return std::string(program) + ": a typed line is longer than " + size + ": its first " + size +
         " are read, the rest of it is dropped\n";
}

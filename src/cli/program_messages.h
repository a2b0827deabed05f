// What both programs say about their own failures, in one wording, each line ending in '\n'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A wrong command line: "PROGRAM: PROBLEM" and where to find the right one. The status that
// goes with it is USAGE_ERROR_STATUS.
std::string usageErrorText(std::string_view program, std::string_view problem);
constexpr int USAGE_ERROR_STATUS = 2;

// "PROGRAM: cannot write standard output: REASON", the reason from the errno `error`.
std::string writeErrorText(std::string_view program, int error);

// "PROGRAM: cannot read WHAT: REASON", the reason from the errno `error`.
std::string readErrorText(std::string_view program, std::string_view what, int error);
// The same with the reason in words.
std::string readErrorText(std::string_view program, std::string_view what, std::string_view reason);

// "PROGRAM: a typed line is longer than 4 MiB: its first 4 MiB are read, the rest of it is
// dropped", for a line cut at `most` bytes.
std::string lineCutText(std::string_view program, std::size_t most);

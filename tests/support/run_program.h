// Running the real executable from a test: in a folder of its own, input from a file,
// output to files, bounded in time, with the resources it used.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct Invocation {
  std::string program;
  std::vector<std::string> arguments;
  std::string workDir;
  // Standard input: a file's path, or one of the two special values below.
  std::string input = "/dev/null";
  std::string output;  // standard output's file (may be /dev/full)
  std::string errors;  // standard error's file
  std::chrono::seconds timeLimit{120};
  // The most address space the program may take, in bytes; 0 for no limit.
  unsigned long long memoryLimit = 0;
  // When set, the program is started through this `measure` helper, so that its time and
  // memory are measured apart from the test's own.
  std::string measure;
  // When set, the program is started through this launcher (such as wine), which is given
  // the program and its arguments.
  std::string launcher;

  static constexpr const char* CLOSED = "<closed>";  // standard input closed
  static constexpr const char* FOLDER = "<folder>";  // standard input a folder: reads fail
};

struct ProgramRun {
  int status = -1;         // the exit status, or -1 when it did not exit normally
  int signal = 0;          // the signal that ended it, or 0
  bool timedOut = false;   // killed after the time limit
  double seconds = 0;      // wall time
  double cpuSeconds = 0;   // user and system time
  long peakKilobytes = 0;  // peak resident memory
};

ProgramRun runProgram(const Invocation& invocation);

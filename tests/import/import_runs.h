// What the program tests of area files share: the real programs run in a fresh folder of their
// own, with the area fixtures at hand.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

struct Result {
  int status;
  std::string output, errors;
};

class Import : public testing::Test {
 protected:
  Result run(const std::string& program, std::vector<std::string> arguments,
             const std::string& input = "") {
    Invocation invocation;
    invocation.program = program;
    invocation.arguments = std::move(arguments);
    invocation.workDir = dir.path();
    writeFile(dir.file("input"), input);
    invocation.input = dir.file("input");
    invocation.output = dir.file("output");
    invocation.errors = dir.file("errors");
    invocation.timeLimit = std::chrono::seconds(60);
    const ProgramRun ran = runProgram(invocation);
    EXPECT_FALSE(ran.timedOut);
    return {ran.status, readFile(invocation.output), readFile(invocation.errors)};
  }
  Result zoneimport(std::vector<std::string> arguments) {
    return run(ZONEIMPORT_EXE, std::move(arguments));
  }
  Result zonecheck(std::vector<std::string> arguments) {
    return run(ZONECHECK_EXE, std::move(arguments));
  }
  // Copies the fixture `name` into the working folder.
  void fixture(const std::string& name) {
    writeFile(dir.file(name), readFile(std::string(IMPORT_FIXTURES_DIR) + "/" + name));
  }

  TempDir dir;
};

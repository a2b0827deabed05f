// Unit tests' view of the program's standard output: captured into a string.
#pragma once

#include <string>

#include "platform/output.h"

// Sends the program's standard output into a string for as long as it lives.
class CaptureOutput {
 public:
  CaptureOutput() { standardOutput().captureInto(&text_); }
  ~CaptureOutput() { standardOutput().captureInto(nullptr); }
  CaptureOutput(const CaptureOutput&) = delete;
  CaptureOutput& operator=(const CaptureOutput&) = delete;
  std::string text() {
    standardOutput().flush();
    return text_;
  }

 private:
  std::string text_;
};

/*
 * Checks how splitInputLine divides a line, with rows for a short word, a short rest, a leading
 * blank and an embedded NUL.
 */
#include "shell/command_loop.h"

#include <gtest/gtest.h>

TEST(SplitInputLine, SplitsAtTheFirstBlankOnly) {
  const struct {
    std::string line, rawinput, arguments;
  } cases[] = {
      {"north", "north", ""},
      {"n x  y", "n", " x  y"},
      {" north", "", " north"},
      {"north ", "north", " "},
      {"north\tx", "north\tx", ""},  // a tab does not split
      {"", "", ""},
      {"/goto  5:12 ", "/goto", "  5:12 "},
      {std::string("a\0 b", 4), std::string("a\0", 2), " b"},
  };
  for (const auto& c : cases) {
    // Each row needs a fresh state: without a blank, splitInputLine returns early and leaves the
    // arguments as they were.
    ShellState state;
    state.rawinput = c.line;
    splitInputLine(state);
    EXPECT_EQ(c.rawinput, state.rawinput) << "line: \"" << c.line << '"';
    EXPECT_EQ(c.arguments, state.arguments) << "line: \"" << c.line << '"';
  }
}

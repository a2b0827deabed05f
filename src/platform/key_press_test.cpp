#include "platform/key_press.h"

#include <gtest/gtest.h>

#include <string>

TEST(FirstKeyPress, TakesOneWholeKeyAndNothingOfWhatFollows) {
  const struct {
    std::string bytes;
    std::size_t length;
    bool cutShort;
  } cases[] = {
      {"xinfo", 1, false},
      {"\n", 1, false},
      {"\x1b[Ainfo", 3, false},     // the up arrow
      {"\x1bOPinfo", 3, false},     // F1
      {"\x1b[1~info", 4, false},    // Home
      {"\x1b[1;5Cx", 6, false},     // Ctrl and the right arrow
      {"\x1b[[Ax", 4, false},       // F1 on the Linux console
      {"\xc3\xa9info", 2, false},   // é
      {"\xe2\x82\xac!", 3, false},  // €
      {"\xf0\x9f\x98\x80!", 4, false},
      {"\x1b", 1, true},            // Esc, unless more is on its way
      {"\x1bx!", 2, false},         // Alt and x
      {"\x1b\xc3\xa9!", 3, false},  // Alt and é
      {"\x1b[", 2, true},
      {"\x1b[1", 3, true},
      {"\x1bO", 2, true},
      {"\xc3", 1, true},
      {"\xe2\x82", 2, true},
      {"\xc3i", 1, false},  // a lead byte that nothing continues
      {"\xa9i", 1, false},  // a stray continuation byte
      {"\xffi", 1, false},
      {"\x1b[\nx", 2, false},  // a sequence broken off: the LF is not taken
      {"", 0, true},
  };
  for (const auto& c : cases) {
    const KeyPressBytes key = firstKeyPress(c.bytes);
    EXPECT_EQ(c.length, key.length) << "bytes: \"" << c.bytes << '"';
    EXPECT_EQ(c.cutShort, key.cutShort) << "bytes: \"" << c.bytes << '"';
  }
}

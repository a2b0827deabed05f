#include "reader_agreement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// Files whose line ends, NULs, long lines and line counts each reader takes its own way.
TEST(ReadersDisagree, NeverOnFilesThatEachReaderTakesItsOwnWay) {
  const std::string longLine(70 * 1024, 'x');
  std::string thousandAndMore;
  for (int i = 0; i < 1005; ++i) thousandAndMore += std::to_string(i % 200) + "Name\tRoom\n";
  const std::string cases[] = {
      "",
      "0Name\tHall",
      "0Name\tHall\n",
      "0Name\tHall\r\n0North\t1\r\r\n\r",
      std::string("0Na\0me\tX\n\0\n", 11),
      "a\rb\rc\r",
      "0Description\t" + longLine + "\n1Name\tYard\n" + longLine,
      longLine + "\r\n" + longLine + "\n\n",
      thousandAndMore,
      thousandAndMore + "tail without LF",
  };
  for (const std::string& bytes : cases)
    EXPECT_EQ("", readersDisagree(bytes)) << "bytes: " << bytes.substr(0, 40);
}

TEST(ReadersDisagree, NeverOnRandomFiles) {
  std::mt19937 random(18);
  const char pieces[] = {'\n', '\r', '\0', '\t', 'a', '0', '9', 'N'};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 300);
    for (int i = 0; i < length; ++i) bytes += pieces[random() % sizeof pieces];
    // Now and then a line long enough for a buffer of its own.
    if (round % 100 == 0) bytes.insert(bytes.size() / 2, 65 * 1024, 'y');
    ASSERT_EQ("", readersDisagree(bytes)) << "round " << round;
  }
}

#include "cli/help_text.h"

#include <gtest/gtest.h>

TEST(HelpEntry, PadsTheTermAndWrapsTheTextWithinTheWidth) {
  EXPECT_EQ("  --quiet     report errors only\n", helpEntry("--quiet", "report errors only", 14));
  // A term as wide as the column leaves two blanks; a wider one puts the text below it.
  EXPECT_EQ("  --ab  x\n", helpEntry("--ab", "x", 8));
  EXPECT_EQ("  --abc\n        x\n", helpEntry("--abc", "x", 8));

  const std::string text =
      "an exit the map cannot draw straight, as its target stands elsewhere; a two-way pair "
      "is one warning";
  const std::string entry = helpEntry("map-contradiction", text, 24);
  EXPECT_EQ(
      "  map-contradiction     an exit the map cannot draw straight, as its target\n"
      "                          stands elsewhere; a two-way pair is one warning\n",
      entry);
  for (std::size_t start = 0, end; (end = entry.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, HELP_WIDTH);
}

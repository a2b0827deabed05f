#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "test_support.h"

#ifdef _WIN32
#include <cstdio>

#include "platform/program_arguments.h"
#endif

namespace {

// The lines a reader gives, each with "$" where its LF was; the text after the last LF last.
std::string linesOf(TextReader& reader) {
  std::string shown;
  for (;;) {
    std::string line;
    int64_t length = 0;
    const bool ended = reader.readLine(&line, length);
    EXPECT_EQ(static_cast<int64_t>(line.size()), length);
    shown += line;
    if (!ended) return shown;
    shown += "$";
  }
}

}  // namespace

TEST(TextReader, DropsOnlyTheCrDirectlyBeforeAnLf) {
  const struct {
    std::string bytes, lines;
  } cases[] = {
      {"a\nb\n", "a$b$"},
      {"a\r\nb\r\n", "a$b$"},
      {"a\r\r\n", "a\r$"},  // only the last CR goes
      {"a\rb\n", "a\rb$"},  // a lone CR is data
      {"a\n\r", "a$\r"},    // and so is a CR at the very end
      {"tail", "tail"},     // text after the last LF
      {"\n\n", "$$"},
      {"", ""},
      {std::string("n\0x\n", 4), std::string("n\0x$", 4)},
      {"\x1a\xff\n", "\x1a\xff$"},  // no byte ends the input early
  };
  for (const auto& c : cases) {
    TextReader reader;
    reader.useBytes(c.bytes);
    EXPECT_EQ(c.lines, linesOf(reader)) << "bytes: \"" << c.bytes << '"';
  }
}

TEST(TextReader, JoinsACrAndAnLfAcrossBlocks) {
  TempDir dir;
  // The CR ends the first 64 KiB block; its LF begins the second.
  const std::string first(64 * 1024 - 1, 'a');
  writeFile(dir.file("zone.txt"), first + "\r\nb\r\rc\n");
  TextReader reader;
  ASSERT_TRUE(reader.open(dir.file("zone.txt").c_str()));
  EXPECT_EQ(first + "$b\r\rc$", linesOf(reader));
  EXPECT_EQ(0, reader.error());
}

TEST(TextReader, KeepsACrAtABlockEndThatNoLfFollows) {
  TempDir dir;
  const std::string first(64 * 1024 - 1, 'a');
  writeFile(dir.file("zone.txt"), first + "\rb\n" + first + "\r");
  TextReader reader;
  ASSERT_TRUE(reader.open(dir.file("zone.txt").c_str()));
  EXPECT_EQ(first + "\rb$" + first + "\r", linesOf(reader));
}

TEST(TextReader, ReportsWhyAFileCannotBeRead) {
  TempDir dir;
  TextReader missing;
  EXPECT_FALSE(missing.open(dir.file("none").c_str()));
  EXPECT_EQ(ENOENT, missing.error());

  TextReader folder;
#ifdef _WIN32
  // Windows refuses to open a folder as a file; POSIX opens it, and reading it fails.
  EXPECT_FALSE(folder.open(dir.path().c_str()));
  const int folderError = EACCES;
#else
  EXPECT_TRUE(folder.open(dir.path().c_str()));
  const int folderError = EISDIR;
#endif
  int64_t length = 0;
  EXPECT_FALSE(folder.readLine(nullptr, length));
  EXPECT_EQ(folderError, folder.error());
}

// The program's paths are UTF-8; on Windows a name outside the ANSI code page opens too.
TEST(TextReader, OpensAPathOfAnyCharacters) {
  TempDir dir;
  const std::string path = dir.file("\xD0\xB7\xD0\xBE\xD0\xBD\xD0\xB0.txt");  // "зона"
#ifdef _WIN32
  FILE* file = _wfopen(wideOfUtf8(path).c_str(), L"wb");
  ASSERT_NE(nullptr, file);
  std::fputs("0Name\tGate\n", file);
  std::fclose(file);
#else
  writeFile(path, "0Name\tGate\n");
#endif
  TextReader reader;
  ASSERT_TRUE(reader.open(path.c_str())) << reader.error();
  EXPECT_EQ("0Name\tGate$", linesOf(reader));
}

TEST(TextReader, ReadsMoreAfterTheUnreadBytesAndKeepsThemAtTheEnd) {
  TempDir dir;
  const std::string first(64 * 1024, 'a');
  writeFile(dir.file("keys"), first + "b\nc\n");
  TextReader reader;
  ASSERT_TRUE(reader.open(dir.file("keys").c_str()));
  ASSERT_TRUE(reader.readMore());
  EXPECT_EQ(first, reader.unread());
  reader.skip(first.size() - 1);
  ASSERT_TRUE(reader.readMore());
  EXPECT_EQ("ab\nc\n", reader.unread());
  reader.skip(1);
  EXPECT_FALSE(reader.readMore());  // the end of the file, with the unread bytes kept
  EXPECT_EQ("b$c$", linesOf(reader));
  EXPECT_EQ(0, reader.error());
}

TEST(TextReader, ScansLinesAsReadLineTakesThem) {
  TempDir dir;
  const std::string block(64 * 1024 - 1, 'a');  // a CR or LF lands on the block boundary
  const std::string cases[] = {
      "a\nb\n",          "a\r\nb\r\n",    "a\r\r\n",           "a\n\r",         "tail", "", "\n\n",
      block + "\r\nb\n", block + "\rb\n", block + "\n\r\nend", "x\r\n" + block,
  };
  for (const std::string& bytes : cases) {
    int64_t lines = 0, length = 0, lastEnd = 0;
    std::vector<int64_t> expectedEnds;
    {
      TextReader reader;
      reader.useBytes(bytes);
      while (reader.readLine(nullptr, length)) {
        ++lines;
        lastEnd = reader.consumed();
        if (expectedEnds.size() < 2) expectedEnds.push_back(lastEnd);
      }
    }
    writeFile(dir.file("zone.txt"), bytes);
    TextReader reader;
    ASSERT_TRUE(reader.open(dir.file("zone.txt").c_str()));
    std::vector<int64_t> ends;
    const LineScan scan = reader.scanLines(2, ends);
    const std::string shown = bytes.size() > 20 ? bytes.substr(bytes.size() - 20) : bytes;
    EXPECT_EQ(lines, scan.lines) << "bytes ending: \"" << shown << '"';
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), scan.bytes) << "bytes ending: \"" << shown << '"';
    EXPECT_EQ(length, scan.bytes - scan.lines - scan.crsBeforeLfs)
        << "bytes ending: \"" << shown << '"';
    EXPECT_EQ(lastEnd, scan.lastLineEnd) << "bytes ending: \"" << shown << '"';
    EXPECT_EQ(expectedEnds, ends) << "bytes ending: \"" << shown << '"';
  }
}

TEST(TextReader, ReadsRawBytesAfterALineAndAFileSetInMemory) {
  TempDir dir;
  const std::string big(200 * 1024, 'b');
  writeFile(dir.file("zone.txt"), "first\r\n" + big + "\r\nrest");
  TextReader reader;
  ASSERT_TRUE(reader.open(dir.file("zone.txt").c_str()));
  std::string line;
  int64_t length = 0;
  ASSERT_TRUE(reader.readLine(&line, length));
  std::string raw(big.size() + 2, '\0');
  EXPECT_EQ(raw.size(), reader.readRaw(raw.data(), raw.size()));
  EXPECT_EQ(big + "\r\n", raw);
  EXPECT_EQ(4u, reader.readRaw(raw.data(), raw.size()));  // only what is left
  EXPECT_EQ("rest", raw.substr(0, 4));

  setFileInMemory(dir.file("memory.txt"), "from\r\nmemory\n");
  TextReader memory;
  ASSERT_TRUE(memory.open(dir.file("memory.txt").c_str()));
  EXPECT_EQ("from$memory$", linesOf(memory));
}

// Each call takes at most `most` bytes; the pieces joined are the line that readLine() gives.
TEST(TextReader, ReadsALineInPiecesAndDropsTheCrBeforeItsLfAtAnyCut) {
  const std::string block(64 * 1024 - 1, 'a');  // a CR lands on the block boundary
  const struct {
    std::string bytes;
    std::size_t most;
    std::string pieces;  // "|" after each Full piece, "$" where the LF was taken
  } cases[] = {
      {"abcdef\n", 2, "ab|cd|ef$"},
      {"abcd\n", 2, "ab|cd$"},      // the LF right after a full piece ends it
      {"ab\r\ncd\n", 2, "ab$cd$"},  // and so do a CR and the LF
      {"a\rb\n", 1, "a|\r|b$"},     // a lone CR is data
      {"abc\r", 2, "ab|c\r"},       // and so is a CR at the end of the input
      {"ab\r", 1, "a|b|\r"},
      {block + "\r\nx\n", 1000 * 1000, block + "$x$"},
      {block + "\rx\n", 1000 * 1000, block + "\rx$"},
      {"tail", 3, "tai|l"},
      {"", 2, ""},
  };
  for (const auto& c : cases) {
    TextReader reader;
    reader.useBytes(c.bytes);
    std::string shown;
    for (int calls = 0; calls < 100; ++calls) {
      std::string piece;
      int64_t length = 0;
      const LineRead read = reader.readLineUpTo(&piece, length, c.most);
      EXPECT_LE(piece.size(), c.most);
      EXPECT_EQ(static_cast<int64_t>(piece.size()), length);
      shown += piece;
      if (read == LineRead::InputEnded) break;
      shown += read == LineRead::Full ? "|" : "$";
    }
    EXPECT_EQ(c.pieces, shown) << "bytes: \"" << c.bytes.substr(0, 20) << "\", most " << c.most;
  }
}

TEST(TextReader, ReadsBytesPutBackFirstAndCountsThemOnce) {
  TextReader reader;
  reader.useBytes("abc\r\ndef\n");
  std::string raw(4, '\0');
  ASSERT_EQ(4u, reader.readRaw(raw.data(), raw.size()));
  reader.putBack(raw);  // ends in the CR that the LF after it drops
  EXPECT_EQ(0, reader.consumed());
  EXPECT_EQ("abc$def$", linesOf(reader));
  EXPECT_EQ(9, reader.consumed());
}

TEST(TextReader, ReadsWhatEachOpeningOfAFileInMemoryIsGiven) {
  setFileOpensInMemory("opens.txt", {"first\n", "second\n"});
  std::string shown;
  for (int open = 0; open < 3; ++open) {
    TextReader reader;
    ASSERT_TRUE(reader.open("opens.txt"));
    EXPECT_TRUE(reader.isRegularFile());
    shown += linesOf(reader);
  }
  EXPECT_EQ("first$second$second$", shown);
}

#ifndef _WIN32
TEST(TextReader, TellsARegularFileFromAPipeOrADevice) {
  TempDir dir;
  writeFile(dir.file("zone.txt"), "0Name\tHall\n");
  const struct {
    std::string path;
    bool regular;
  } cases[] = {{dir.file("zone.txt"), true}, {"/dev/null", false}, {"/dev/zero", false}};
  for (const auto& c : cases) {
    TextReader reader;
    ASSERT_TRUE(reader.open(c.path.c_str())) << c.path;
    EXPECT_EQ(c.regular, reader.isRegularFile()) << c.path;
  }
}
#endif

namespace {

int cutsTold = 0;
void countCut() { ++cutsTold; }

}  // namespace

TEST(TextReader, KeepsAtMostTheBytesAllowedOfALineAndDropsTheRestToItsEnd) {
  const struct {
    std::string bytes, kept;
    bool ended, cut;
    std::string next;  // the line after it
  } cases[] = {
      {"abc\nz\n", "abc", true, false, "z"},
      {"abcd\nz\n", "abcd", true, false, "z"},    // exactly the bound
      {"abcd\r\nz\n", "abcd", true, false, "z"},  // its CR goes with the line end
      {"abcde\nz\n", "abcd", true, true, "z"},
      {"abcd\rx\r\nz\n", "abcd", true, true, "z"},  // a CR inside is data
      {"abcdefghijk\nz\n", "abcd", true, true, "z"},
      {"abcd", "abcd", false, false, ""},    // the input ends at the bound
      {"abcdefg", "abcd", false, true, ""},  // and past it, without an LF
  };
  for (const auto& c : cases) {
    TextReader reader;
    reader.useBytes(c.bytes);
    std::string line;
    int64_t length = 0;
    cutsTold = 0;
    EXPECT_EQ(c.ended, reader.readLineKeeping(&line, length, 4, countCut)) << c.bytes;
    EXPECT_EQ(c.kept, line) << c.bytes;
    EXPECT_EQ(static_cast<int64_t>(c.kept.size()), length) << c.bytes;
    EXPECT_EQ(c.cut ? 1 : 0, cutsTold) << c.bytes;
    std::string next;
    reader.readLine(&next, length);
    EXPECT_EQ(c.next, next) << c.bytes;
  }
}

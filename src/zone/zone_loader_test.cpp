/*
 * Runs loadZone() on small zone files and checks both what it prints and what it leaves in rooms
 * and zoneNumber. The fixture's load() writes the bytes to one fixed file name and hands back the
 * captured output. It does not clear the table, so a test that loads twice calls resetRooms() in
 * between where the first load must not show. Two tests go round load(): one names a file that
 * does not exist, the other gives the counting and the reading pass different bytes.
 */
#include "zone/zone_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "capture_output.h"
#include "emulator_table.h"
#include "platform/console.h"
#include "platform/text_reader.h"
#include "test_support.h"
#include "zone/emulator_zone.h"
#include "zone/zone_file.h"

namespace {

class LoadZone : public EmulatorTableTest {
 protected:
  // GoogleTest calls just the most derived SetUp(), so the base's has to be called from here. The
  // loader ends by pausing for a key, so the console input is set before any test loads a file.
  void SetUp() override {
    EmulatorTableTest::SetUp();
    setConsoleInput("");
  }

  // Loads `bytes` as zone.txt and gives back what the loader printed.
  std::string load(const std::string& bytes) {
    writeFile(ZONE, bytes);
    // The capture must still be alive when text() is read.
    CaptureOutput output;
    loadZone(ZONE);
    return output.text();
  }

  static constexpr const char* ZONE = "zone.txt";
  InTempDir workDir;
};

// What every load prints after its report.
const std::string PAUSE =
    "Waiting for User Intervention...\n\nPress any key to continue . . .\n"
    "Starting Emulation Engine...\n\n";

}  // namespace

TEST_F(LoadZone, PrintsStatisticsDiagnosticsAndReport) {
  // Three LFs print as 2, one less than the lines. The characters are 8 + 15 + 15 = 38, LFs
  // included. Room 0's two description lines join into one text and count as one description.
  EXPECT_EQ(
      "Number of Lines: 2\tFile: zone.txt\nNumber of Characters: 38\n\n"
      "\n\nCompleted Decryption!\tFound 1 Room Names and 1 Room Descriptions!\n" +
          PAUSE,
      load("0Name\tA\n0Description\tB\n0Description\tD\n"));
  EXPECT_EQ("A", rooms[0].name);
  EXPECT_EQ("B\nD\n", rooms[0].description);
}

TEST_F(LoadZone, ReadsCrLfLikeLfAndKeepsALoneCr) {
  const std::string lf = load("ZoneNumber\t9\n0Name\tHall\n0North\t1\n1Name\tYard\n");
  resetRooms();
  const std::string crlf = load("ZoneNumber\t9\r\n0Name\tHall\r\n0North\t1\r\n1Name\tYard\r\n");
  EXPECT_EQ(lf, crlf);
  EXPECT_EQ("Hall", rooms[0].name);
  EXPECT_EQ(1, rooms[0].north);
  EXPECT_EQ("Yard", rooms[1].name);
  EXPECT_EQ(9, zoneNumber);

  resetRooms();
  // A CR goes only when an LF follows it directly: "Hall\r\r\n" keeps its first CR, and the CRs
  // inside "a\rb" and after the last LF stay. That makes 12 + 12 + 1 = 25 characters.
  const std::string loneCr = load("0Name\tHall\r\r\n0Sector\ta\rb\n\r");
  EXPECT_EQ("Hall\r", rooms[0].name);
  EXPECT_EQ("a\rb", rooms[0].sector);
  EXPECT_NE(std::string::npos, loneCr.find("Number of Characters: 25\n"));
}

TEST_F(LoadZone, AppliesNothingPastTheLineCountOrTheLastLf) {
  // Three lines of 8 characters and a tail of 18 make 42: the tail is counted but sets nothing.
  // Room 2 is set, room 5 is not, and no diagnostic says so.
  const std::string output = load("0Name\tA\n5Name\tX\n2Name\tB\n1Name\tunterminated");
  EXPECT_EQ(
      "Number of Lines: 2\tFile: zone.txt\nNumber of Characters: 42\n\n"
      "\n\nCompleted Decryption!\tFound 2 Room Names and 0 Room Descriptions!\n" +
          PAUSE,
      output);
  EXPECT_EQ("***FREE***", rooms[1].name);
  EXPECT_EQ("B", rooms[2].name);
  EXPECT_EQ("***FREE***", rooms[5].name);
}

TEST_F(LoadZone, KeepsTheZoneNumberOfAnEarlierFileWithoutOne) {
  load("ZoneNumber\t42\n");
  // Neither resetRooms() nor a zone without a ZoneNumber line touches zoneNumber, so 42 outlives
  // both.
  resetRooms();
  load("0Name\tA\n");
  EXPECT_EQ(42, zoneNumber);
}

TEST_F(LoadZone, ReportsAMissingFileAndChangesNothing) {
  zoneNumber = 3;
  CaptureOutput output;
  loadZone("missing.txt");
  EXPECT_EQ("Cannot read zone file \"missing.txt\": No such file or directory\n" + PAUSE,
            output.text());
  EXPECT_EQ(3, zoneNumber);
  EXPECT_EQ("***FREE***", rooms[0].name);
}

TEST_F(LoadZone, KeepsLongLinesWholeAndNeverTheUnterminatedTail) {
  // Lines past LONG_ZONE_LINE are read into buffers of their own, between runs of short ones.
  const std::string huge(LONG_ZONE_LINE + 5, 'd');
  const std::string zone = "0Name\tHall\r\n0Description\t" + huge + "\r\n0Sector\tx\n" +
                           "0Description\t" + huge + "\n1Name\tYard\n" + "2Name\t" + huge;
  const std::string output = load(zone);
  EXPECT_NE(std::string::npos, output.find("Found 2 Room Names and 1 Room Descriptions!"));
  EXPECT_EQ(huge + "\n" + huge + "\n", rooms[0].description);
  EXPECT_EQ("Hall", rooms[0].name);
  EXPECT_EQ("x", rooms[0].sector);
  EXPECT_EQ("Yard", rooms[1].name);
  EXPECT_EQ("***FREE***", rooms[2].name);

  ZoneFile file;
  ASSERT_EQ(0, countZoneFile(ZONE, file));
  ASSERT_EQ(0, readZoneLines(ZONE, file));
  // lineCount holds all five LFs, where the printed statistics show one less. The unterminated
  // tail is the 6 bytes of "2Name\t" and the long text.
  EXPECT_EQ(5, file.lineCount);
  EXPECT_EQ(static_cast<int64_t>(6 + huge.size()), file.unterminated);
  ASSERT_EQ(5u, file.lines.size());
  EXPECT_EQ("1Name\tYard", file.lines[4]);
  EXPECT_EQ(2u, file.ownLines.size());  // the two descriptions; the tail is not kept
}

// A file that changes between the passes (an editor saving it during the load) loads as the
// lines that the reading pass finds, as many as the counting pass counted: each line whole,
// a line no longer there empty. The sanitizer build checks that nothing reads a buffer that a
// description took over.
TEST_F(LoadZone, LoadsTheReadingPassesLinesOfAFileThatChangedBetweenThePasses) {
  const std::string huge(LONG_ZONE_LINE + 1, 'h');
  const std::string longLine = "0Description\t" + huge + "\n";
  // Rewritten in place with the same length: the long line now holds several.
  const std::string rewritten = "0Name\tA\n0Description\tD1\n0Description\tD2\n1Name\tQuay\n";
  const std::string counted = "0Name\tA\n" + longLine + "1Name\tB\n";
  // The padding has no LF, so it adds no line. The subtraction is unsigned, so `counted` must be
  // the longer text. Three lines were counted, which leaves the fourth, room 1's name, unapplied.
  const std::string sameLength = rewritten + std::string(counted.size() - rewritten.size(), 'x');
  const std::string empty = "Unidentified: \t|Digits:0  Tab:0\n";
  const struct {
    const char* name;
    std::string counted, read, diagnostics;
    int names, descriptions;
    std::string name0, description0;
  } cases[] = {
      {"a long line that became several", counted, sameLength, "", 1, 1, "A", "D1\nD2\n"},
      {"an LF moved into a line", "0Name\tQuay\n1Name\tB\n", "0Name\tQ\n1N\n1Name\tB\n",
       "Unidentified: 1N\t|Digits:0  Tab:0\n", 1, 0, "Q", ""},
      {"lines gone", "0Name\tA\n0Sector\tB\n1Name\tC\n", "0Name\tA\n", empty + empty, 1, 0, "A",
       ""},
      {"a long line gone", counted, "0Name\tA\n", empty + empty, 1, 0, "A", ""},
      {"a long line come", "0Name\tA\n1Name\tC\n", longLine + "0Name\tZ\n", "", 1, 1, "Z",
       huge + "\n"},
      {"a long line grown", longLine + "0Name\tA\n",
       "0Description\t" + huge + "yy\n0Name\tA\n0Name\tB\n", "", 1, 1, "A", huge + "yy\n"},
      {"a CR LF cut in two", "0Name\tA\r\n", "0Name\tA\r\r", empty, 0, 0, "***FREE***", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRooms();
    setFileOpensInMemory("changing.txt", {c.counted, c.read});
    CaptureOutput output;
    loadZone("changing.txt");
    // The statistics come from the counting pass, whatever the second pass reads. The CR of a CR
    // LF is not counted, and one is enough to allow for, as no case has more than one in
    // `counted`.
    const auto lfs = std::count(c.counted.begin(), c.counted.end(), '\n');
    const std::size_t crs = c.counted.find("\r\n") == std::string::npos ? 0 : 1;
    EXPECT_EQ("Number of Lines: " + std::to_string(lfs - 1) +
                  "\tFile: changing.txt\nNumber of Characters: " +
                  std::to_string(c.counted.size() - crs) + "\n\n" + c.diagnostics +
                  "\n\nCompleted Decryption!\tFound " + std::to_string(c.names) +
                  " Room Names and " + std::to_string(c.descriptions) + " Room Descriptions!\n" +
                  PAUSE,
              output.text());
    EXPECT_EQ(c.name0, rooms[0].name);
    EXPECT_EQ(c.description0, rooms[0].description);
    EXPECT_EQ("***FREE***", rooms[1].name);  // past the counted lines, or never set
  }
}

TEST_F(LoadZone, CutsAtANulInAShortOrALongLine) {
  const std::string huge(LONG_ZONE_LINE, 'd');
  // The explicit length, 12 bytes here, carries the NUL into the string; without it the literal
  // would end at "Ha". The LF after the NUL still ends the line.
  load(std::string("0Name\tHa\0ll\n", 12) + "0Description\t" + huge + std::string("\0cut\n", 5));
  EXPECT_EQ("Ha", rooms[0].name);
  EXPECT_EQ(huge + "\n", rooms[0].description);
  resetRooms();
  load("0Name\tHall\n0Description\t" + huge + std::string("\0cut\n", 5));
  EXPECT_EQ("Hall", rooms[0].name);
  EXPECT_EQ(huge + "\n", rooms[0].description);
}

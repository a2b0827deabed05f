// zonecheck over a world of zones through the real executable: baselines kept across edits,
// -o for every output, and git showing a zone's history room by room through --textconv.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace {

// The market (57) between the lane (58) and the alley (59), east to west; the well (60) below
// the market is a one-way drop that the builder means.
const std::string MARKET =
    "ZoneNumber\t3\n"
    "0Name\tGate\n0Description\tThe town gate.\n0East\t57\n"
    "57Name\tMarket\n57Description\tStalls.\n57West\t0\n57East\t58\n57Down\t60\n"
    "58Name\tLane\n58Description\tNarrow.\n58West\t57\n58East\t59\n"
    "59Name\tAlley\n59Description\tDark.\n59West\t58\n"
    "60Name\tWell\n60Description\tWet.\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n"
    "0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n0Sector\tStreet\n";

struct Result {
  int status;
  std::string output, errors;
};

class World : public testing::Test {
 protected:
  Result zonecheck(std::vector<std::string> arguments) {
    Invocation invocation;
    invocation.program = ZONECHECK_EXE;
    invocation.arguments = std::move(arguments);
    invocation.workDir = dir.path();
    invocation.output = dir.file("output");
    invocation.errors = dir.file("errors");
    const ProgramRun run = runProgram(invocation);
    EXPECT_FALSE(run.timedOut);
    return {run.status, readFile(invocation.output), readFile(invocation.errors)};
  }
  void write(const std::string& name, const std::string& text) { writeFile(dir.file(name), text); }

  TempDir dir;
};

// A zone's text with `from` replaced by `to`, once.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(World, ABaselineKeepsAcceptedWarningsAcceptedAcrossEdits) {
  write("town.txt", MARKET);
  const Result recorded = zonecheck({"--write-baseline", "accepted.txt", "town.txt"});
  EXPECT_EQ(0, recorded.status);
  EXPECT_EQ(
      "town.txt:9: warning: one-way exit: Down of room 57 leads to room 60, but Up of room 60 "
      "does not lead back [-Wone-way-exit]\n"
      "town.txt:63: warning: Sector of room 0 set 45 times (lines 19–63); the last one wins "
      "[-Wduplicate-field]\n"
      "town.txt: 5 rooms defined, 0 errors, 2 warnings\n"
      "accepted.txt: 2 warnings recorded\n",
      recorded.output);
  const std::string baseline = readFile(dir.file("accepted.txt"));
  EXPECT_NE(std::string::npos, baseline.find("\ntown.txt\tduplicate-field\t0\tSector\n"
                                             "town.txt\tone-way-exit\t57\tDown\n"))
      << baseline;

  // Accepted: nothing is told but the summary, and the status is clean even under -Werror.
  const Result accepted = zonecheck({"--baseline=accepted.txt", "-Werror", "town.txt"});
  EXPECT_EQ(0, accepted.status);
  EXPECT_EQ("town.txt: 5 rooms defined, 0 errors, 0 warnings, 2 in the baseline\n",
            accepted.output);

  // Lines moved: a room added at the top shifts every line; still accepted.
  write("town.txt", replaced(MARKET, "ZoneNumber\t3\n",
                             "ZoneNumber\t3\n1Name\tTower\n1Description\tTall.\n0North\t1\n"
                             "1South\t0\n"));
  EXPECT_EQ("town.txt: 6 rooms defined, 0 errors, 0 warnings, 2 in the baseline\n",
            zonecheck({"--baseline", "accepted.txt", "town.txt"}).output);

  // A new fault is told; the drop made two-way leaves its entry stale, a note at its line.
  write("town.txt", MARKET + "60Up\t57\n59Up\t1\n");
  const Result edited = zonecheck({"--baseline", "accepted.txt", "town.txt"});
  EXPECT_EQ(1, edited.status);
  EXPECT_EQ(
      "town.txt:65: error: exit Up of room 59 leads to room 1, which no line defines; it shows "
      "as ***FREE***\n"
      "town.txt: 5 rooms defined, 1 error, 0 warnings, 1 in the baseline\n"
      "accepted.txt:5: note: no warning of town.txt matches this entry (one-way-exit, room 57, "
      "Down) any more; the line can be dropped\n",
      edited.output);
}

TEST_F(World, ABaselineThatCannotBeReadIsTrouble) {
  write("town.txt", MARKET);
  write("bad.txt", "town.txt one-way-exit 57 Down\n");
  const Result bad = zonecheck({"--baseline", "bad.txt", "town.txt"});
  EXPECT_EQ(2, bad.status);
  EXPECT_EQ(
      "zonecheck: bad.txt:1: not a baseline entry (FILE, WARNING, ROOM and WHAT apart by TABs)\n",
      bad.errors);
  const Result missing = zonecheck({"--baseline", "none.txt", "town.txt"});
  EXPECT_EQ(2, missing.status);
  EXPECT_EQ("zonecheck: cannot read none.txt: No such file or directory\n", missing.errors);
}

// -o FILE holds exactly what standard output would, for every kind of output; standard output
// stays empty. A file that cannot be written is trouble, and said so.
TEST_F(World, OutputFileHoldsWhatStandardOutputWould) {
  write("town.txt", MARKET);
  write("old.txt", replaced(MARKET, "58East\t59", "58East\t60"));
  const std::vector<std::vector<std::string>> runs = {
      {"town.txt"},
      {"--format=sarif", "town.txt"},
      {"--svg", "town.txt"},
      {"--dot", "town.txt"},
      {"--layout", "town.txt"},
      {"--textconv", "town.txt"},
      {"--diff", "old.txt", "town.txt"},
      {"--help"},
  };
  for (const auto& arguments : runs) {
    SCOPED_TRACE(arguments[0]);
    const Result plain = zonecheck(arguments);
    std::vector<std::string> toFile = arguments;
    toFile.insert(toFile.begin(), {"-o", "out.txt"});
    std::filesystem::remove(dir.file("out.txt"));
    const Result written = zonecheck(toFile);
    EXPECT_EQ(plain.status, written.status);
    if (arguments[0] == "--help") {
      EXPECT_EQ(plain.output, written.output);  // help and version go where they always go
      continue;
    }
    EXPECT_EQ("", written.output);
    EXPECT_EQ("", written.errors);
    EXPECT_EQ(plain.output, readFile(dir.file("out.txt")));
  }
  const Result failed = zonecheck({"--svg", "-o", "no/such/folder/map.svg", "town.txt"});
  EXPECT_EQ(2, failed.status);
  EXPECT_EQ("zonecheck: cannot write no/such/folder/map.svg: No such file or directory\n",
            failed.errors);
  // Nothing is left beside the file it was meant for.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(std::string::npos, entry.path().string().find("zonecheck-new")) << entry.path();
}

// A run in trouble, with a zone it cannot read, leaves the file of -o as it was, whatever it
// writes; a run that finds errors is no trouble, and puts its report in place.
TEST_F(World, OutputFileStaysAsItWasWhenAZoneCannotBeRead) {
  write("town.txt", MARKET);
  const std::vector<std::vector<std::string>> runs = {
      {"none.txt"},          {"town.txt", "none.txt"},   {"--format=sarif", "none.txt"},
      {"--svg", "none.txt"}, {"--textconv", "none.txt"}, {"--diff", "town.txt", "none.txt"},
  };
  for (const auto& arguments : runs) {
    std::string named;
    for (const std::string& argument : arguments) named += argument + " ";
    SCOPED_TRACE(named);
    write("out.txt", "the last good report\n");
    std::vector<std::string> toFile = arguments;
    toFile.insert(toFile.begin(), {"-o", "out.txt"});
    EXPECT_EQ(2, zonecheck(toFile).status);
    EXPECT_EQ("the last good report\n", readFile(dir.file("out.txt")));
  }
  write("broken.txt", "0Name\tHall\n0Nrth\t1\n");
  EXPECT_EQ(1, zonecheck({"-o", "out.txt", "broken.txt"}).status);
  EXPECT_EQ(zonecheck({"broken.txt"}).output, readFile(dir.file("out.txt")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(std::string::npos, entry.path().string().find("zonecheck-new")) << entry.path();
}

// An output named for a file the run reads, by whatever path, is refused before anything is
// written: a slip of -o would otherwise leave the map where the zone was. Writing a baseline
// anew over the one read is meant.
TEST_F(World, AnOutputOverAFileItReadsIsRefused) {
  write("town.txt", MARKET);
  std::filesystem::create_symlink("town.txt", dir.file("link.txt"));
  ASSERT_EQ(0, zonecheck({"--write-baseline=accepted.txt", "town.txt"}).status);
  const struct {
    std::vector<std::string> arguments;
    std::string refusal;
  } cases[] = {
      {{"--svg", "-o", "town.txt", "town.txt"}, "-o town.txt would write over town.txt"},
      {{"-o", "./town.txt", "town.txt"}, "-o ./town.txt would write over town.txt"},
      {{"--dot", "-o", "town.txt", "link.txt"}, "-o town.txt would write over link.txt"},
      {{"--write-baseline=town.txt", "town.txt"},
       "--write-baseline town.txt would write over town.txt"},
      {{"--baseline=accepted.txt", "-o", "accepted.txt", "town.txt"},
       "-o accepted.txt would write over accepted.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const Result refused = zonecheck(c.arguments);
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("zonecheck: " + c.refusal +
                  ", which this run reads; name another file\n"
                  "Try 'zonecheck --help' for more information.\n",
              refused.errors);
    EXPECT_EQ(MARKET, readFile(dir.file("town.txt")));
  }
  EXPECT_EQ(
      0,
      zonecheck({"--baseline=accepted.txt", "--write-baseline=accepted.txt", "town.txt"}).status);
}

// -o through a link writes the file it names and keeps the link; a file that cannot be put in
// place, as a pipe (or /dev/null) cannot, is written to as it stands and stays what it was.
TEST_F(World, OutputThroughALinkOrIntoAPipeKeepsWhatItNames) {
  write("town.txt", MARKET);
  const Result plain = zonecheck({"--svg", "town.txt"});
  std::filesystem::create_directory(dir.file("maps"));
  std::filesystem::create_symlink("maps/town.svg", dir.file("town.svg"));
  EXPECT_EQ(0, zonecheck({"--svg", "-o", "town.svg", "town.txt"}).status);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("town.svg")));
  EXPECT_EQ(plain.output, readFile(dir.file("maps/town.svg")));

  const std::string pipe = dir.file("findings");
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  // Open for reading first, so that zonecheck's open for writing finds a reader; its few
  // lines fit in the pipe's buffer.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_LE(0, reader);
  EXPECT_EQ(0, zonecheck({"-o", "findings", "town.txt"}).status);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  std::string received(4096, '\0');
  const ssize_t got = read(reader, received.data(), received.size());
  close(reader);
  received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(zonecheck({"town.txt"}).output, received);
}

// The README's set-up: git diff and git log -p show a zone's changes room by room.
TEST_F(World, GitShowsAZonesHistoryRoomByRoom) {
  if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
  const std::string git = "cd '" + dir.path() + "' && HOME='" + dir.path() +
                          "' GIT_CONFIG_NOSYSTEM=1 git -c user.name=Builder -c "
                          "user.email=builder@example.org ";
  std::filesystem::create_directory(dir.file("world"));
  write("world/town.txt", MARKET);
  write(".gitattributes", "world/*.txt diff=zone\n");
  ASSERT_EQ(0, std::system((git + "init -q . && " + git + "config diff.zone.textconv '" +
                            ZONECHECK_EXE + " --textconv' && " + git +
                            "config diff.zone.xfuncname '^room [0-9]+: .*$' && " + git +
                            "add . && " + git + "commit -q -m town")
                               .c_str()));
  write("world/town.txt", replaced(replaced(MARKET, "57East\t58", "57East\t59"), "59Name\tAlley",
                                   "59Name\tBack Alley"));
  ASSERT_EQ(0, std::system((git + "diff > diff.txt && " + git + "commit -q -a -m edit && " + git +
                            "log -p > log.txt")
                               .c_str()));
  const std::string diff = readFile(dir.file("diff.txt"));
  // Each hunk is headed by the room it starts in; the lines say which room changed.
  EXPECT_NE(std::string::npos, diff.find(" @@ room 0: Gate\n")) << diff;
  EXPECT_NE(std::string::npos, diff.find("\n room 57: Market\n"
                                         "   Description: Stalls.\n"
                                         "-  East: room 58\n"
                                         "+  East: room 59\n"
                                         "   West: room 0\n"))
      << diff;
  EXPECT_NE(std::string::npos, diff.find("-room 59: Alley\n+room 59: Back Alley\n")) << diff;
  const std::string log = readFile(dir.file("log.txt"));
  EXPECT_NE(std::string::npos, log.find("-  East: room 58\n+  East: room 59\n")) << log;
  EXPECT_NE(std::string::npos, log.find("+room 0: Gate\n")) << log;  // the first commit, too
}

}  // namespace

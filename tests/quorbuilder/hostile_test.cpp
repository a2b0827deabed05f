// Hostile input through the real executable: huge lines, huge and random zone files, and too
// little memory. Each run is bounded in time; its wall time, CPU time and peak memory are
// printed for the record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace {

// Runs the emulator and zonecheck as child processes on oversized, random or endless input, or
// with little memory, and checks output, errors, exit status and in places peak memory. Each test
// writes its files into its own temporary folder, fills in an `Invocation`, runs it and reads the
// result files back. `Hostile::run` does this for plain emulator runs, while tests that need
// limits, pipes or zonecheck fill in the `Invocation` themselves. Expected emulator output is
// pieced together from `startup`, `report`, `HALL` and `PROMPT`. `MB` is decimal; sizes written
// with shifts are binary.
constexpr std::size_t MB = 1000 * 1000;

// googletest builds a new fixture for each test, so `dir` starts out fresh and no test sees
// another's files. `run` also requires a normal end: status 0, no timeout and nothing on standard
// error.
class Hostile : public testing::Test {
 protected:
  // Runs the program on `zone` and `input`; gives back its standard output. Both are freed
  // before the program starts, so that its peak memory is not inflated by this process's.
  std::string run(std::string zone, std::string input) {
    writeFile(dir.file("zone.txt"), zone);
    writeFile(dir.file("input"), input);
    // Swapping with an empty temporary releases the buffer, where `clear()` would usually keep its
    // capacity. A caller that passes a named string still holds its own copy.
    std::string().swap(zone);
    std::string().swap(input);
    Invocation invocation;
    invocation.program = QUORBUILDER_EXE;
    invocation.workDir = dir.path();
    invocation.input = dir.file("input");
    invocation.output = dir.file("output");
    invocation.errors = dir.file("errors");
    invocation.measure = MEASURE_EXE;
    const ProgramRun result = runProgram(invocation);
    std::cout << "[ measure  ] " << testing::UnitTest::GetInstance()->current_test_info()->name()
              << ": " << result.seconds << " s wall, " << result.cpuSeconds << " s cpu, "
              << result.peakKilobytes / 1024 << " MiB peak" << std::endl;
    // EXPECT and not ASSERT, which can only be used in functions returning void; so the output is
    // returned even after a failure.
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", readFile(invocation.errors));
    return readFile(invocation.output);
  }

  TempDir dir;
};

// Everything printed from the start to the first room, without the prompt after it, which callers
// append. The loader's report goes between "Starting Program..." and the pause.
std::string startup(const std::string& loaderReport, const std::string& room0) {
  return "### QuorBuilder Emulator, written by Tolvek\n### Last Update 30/05/02 16:04\n"
         "### Version 0.37a\n\nStarting Program...\n" +
         loaderReport +
         "Waiting for User Intervention...\n\nPress any key to continue . . .\n"
         "Starting Emulation Engine...\n\n"
         "\n---------------------QUOR BUILDER EMULATOR--------------------\n"
         "- Entering World!   |  \"quit\" ends Simulation  | Ver:  0.37a -\n"
         "--------------------------------------------------------------\n\n" +
         room0;
}

std::string report(long lines, long characters, const std::string& diagnostics, int names,
                   int descriptions) {
  // The program prints one less than the number of lines: a zone of 1 line shows 0, one of 1000000
  // lines shows 999999. `characters` counts tabs and line ends too, so `0Name\tHall\n` is 11.
  // `diagnostics` brings its own line end, or is empty.
  return "Number of Lines: " + std::to_string(lines - 1) +
         "\tFile: zone.txt\nNumber of Characters: " + std::to_string(characters) + "\n\n" +
         diagnostics + "\n\nCompleted Decryption!\tFound " + std::to_string(names) +
         " Room Names and " + std::to_string(descriptions) + " Room Descriptions!\n";
}

// Fits only room 0 of a zone without a `ZoneNumber` line, which is where the tests that use it
// stay.
const std::string PROMPT = "\no 00[0:0]>\n";
const std::string HALL = "Hall\nObvious exits (room: [0:0]):\n";

}  // namespace

TEST_F(Hostile, InputLinesOf50MB) {
  // Three lines: a room number of 50 million digits, an unknown command of 50 million letters with
  // an argument, and `info`, which shows that command again as the old input.
  const std::string output = run("0Name\tHall\n", "/goto " + std::string(50 * MB, '9') + "\n" +
                                                      std::string(50 * MB, 'x') + " tail\ninfo\n");
  const std::string word(50 * MB, 'x');
  const std::string expected =
      startup(report(1, 11, "", 1, 0), HALL) + PROMPT +
      "Alas, room 2147483647 does not exist...\n" + PROMPT + "Arglebargle, glop-glyf!?!\n" +
      PROMPT +
      "### QuorBuilder Emulator, written by Tolvek (quorbuilder@example.org)\n"
      "### Last Update 30/05/02 16:04\n### Version 0.37a\n"
      "rawinput:     info\ninput:        info\narguments:    \noldinput:     " +
      word + "\noldarguments:  tail\nRoom[z:x]:    [0:0]\n" + PROMPT;
  // EXPECT_EQ would print both huge strings when they differ; `describeDifference` supplies the
  // message instead.
  EXPECT_TRUE(expected == output) << describeDifference(expected, output);
}

TEST_F(Hostile, ZoneWithA50MBNameAndA50MBDescription) {
  const std::string output = run(
      "0Name\t" + std::string(50 * MB, 'N') + "\n0Description\t" + std::string(50 * MB, 'D') + "\n",
      "");
  const std::string name(50 * MB, 'N');
  const std::string description(50 * MB, 'D');
  // 21 is all that surrounds the two texts: `0Name\t` and its line end make 7, `0Description\t`
  // and its line end 14.
  const long characters = static_cast<long>(name.size() + description.size()) + 21;
  const std::string expected =
      startup(report(2, characters, "", 1, 1),
              name + "\n" + description + "\nObvious exits (room: [0:0]):\n") +
      PROMPT;
  EXPECT_TRUE(expected == output) << describeDifference(expected, output);
}

TEST_F(Hostile, ZoneOfAMillionLines) {
  std::string zone = "0Name\tHall\n";
  // Starts at 1 because the Hall line is the first of the million.
  for (int i = 1; i < 1000 * 1000; ++i) zone += "1Sector\tx\n";
  const std::string output = run(zone, "");
  const std::string expected =
      startup(report(1000 * 1000, static_cast<long>(zone.size()),
                     "Warning: only the first 1000 of 1000000 lines were read!\n", 1, 0),
              HALL) +
      PROMPT;
  EXPECT_TRUE(expected == output) << describeDifference(expected, output);
}

TEST_F(Hostile, OutOfMemoryKeepsWhatWasPrintedAndSaysSo) {
#ifdef QUORBUILDER_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  writeFile(dir.file("zone.txt"), "ZoneNumber\t7\n0Name\tHall\n0Description\tDusty.\n");
  Invocation invocation;
  invocation.program = QUORBUILDER_EXE;
  invocation.workDir = dir.path();
  invocation.output = dir.file("output");
  invocation.errors = dir.file("errors");
  // Start-up as it is without input: everything up to the first prompt.
  const ProgramRun plain = runProgram(invocation);
  ASSERT_EQ(0, plain.status);
  // Read now, because the second run writes to the same output file.
  const std::string beforeTheLine = readFile(invocation.output);
  // Makes sure that the text to compare with is a real start-up, so that two empty outputs cannot
  // pass as equal.
  ASSERT_NE(std::string::npos, beforeTheLine.find("Completed Decryption!"));

  // A typed line that never ends, in 256 MB of address space.
  invocation.input = "/dev/zero";
  invocation.memoryLimit = 256ull << 20;
  const ProgramRun run = runProgram(invocation);
  EXPECT_FALSE(run.timedOut);
  // No signal and status 1: the program has to end by itself, not by an abort or a kill.
  EXPECT_EQ(0, run.signal);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("quorbuilder: out of memory\n", readFile(invocation.errors));
  const std::string output = readFile(invocation.output);
  // What was printed before the failure must have been written out in full, with nothing after it.
  EXPECT_TRUE(beforeTheLine == output) << describeDifference(beforeTheLine, output);
}

TEST_F(Hostile, RandomBytesAsZoneAndAsInput) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. Zone and input
  // draw on one generator in turn; changing a size or the order changes the bytes.
  std::mt19937 random(20261222);
  std::string zone(4 * MB, '\0'), input(1 * MB, '\0');
  for (char& c : zone) c = static_cast<char>(random());
  for (char& c : input) c = static_cast<char>(random());
  const std::string output = run(zone, input);
  // Random bytes have no output worked out beforehand, so only fixed landmarks are checked here,
  // on top of the clean exit that `run` requires.
  EXPECT_EQ(0u, output.find("### QuorBuilder Emulator, written by Tolvek\n"));
  EXPECT_NE(std::string::npos, output.find("Completed Decryption!"));
  EXPECT_NE(std::string::npos, output.find("QUOR BUILDER EMULATOR"));
}

// The sanitizers reserve far more address space than the limit below allows.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through `__has_feature`, GCC through the macro above. The test is
// nested because a preprocessor without `__has_feature` could not parse it in the same condition.
#define UNDER_SANITIZERS 1
#endif
#endif

TEST_F(Hostile, ZonecheckOutOfMemorySaysSoAndExitsWith2) {
#ifdef UNDER_SANITIZERS
  GTEST_SKIP() << "under the sanitizers";
#endif
  // The name alone is 100663296 bytes, more than the 81920000 that the limit of 80000 KiB below
  // allows.
  writeFile(dir.file("zone.txt"), "ZoneNumber\t1\n0Name\t" + std::string(96 << 20, 'x') + "\n");
  Invocation invocation;
  invocation.program = "/bin/sh";
  // The argument after the script becomes `$0`, so the program's path needs no quoting inside the
  // script. `&&` keeps it from running without the limit, and `exec` puts it in the shell's place,
  // so the status is its own.
  invocation.arguments = {"-c", "ulimit -v 80000 && exec \"$0\" zone.txt", ZONECHECK_EXE};
  invocation.workDir = dir.path();
  invocation.output = dir.file("output");
  invocation.errors = dir.file("errors");
  const ProgramRun result = runProgram(invocation);
  EXPECT_EQ(2, result.status);
  EXPECT_EQ("zonecheck: out of memory\n", readFile(invocation.errors));
  EXPECT_EQ("", readFile(invocation.output));
}

namespace {

// `output` with the path after "File: " in the loader's statistics made `name`.
std::string withFileName(std::string output, const std::string& name) {
  const std::size_t at = output.find("\tFile: ");
  if (at == std::string::npos) return output;
  // 7 is the length of the tab and "File: ". In `\tFile: fifo\n` the name starts there and ends
  // before the line end, so just `fifo` is replaced.
  const std::size_t start = at + 7;
  return output.replace(start, output.find('\n', start) - start, name);
}

}  // namespace

// Read once, a pipe loads as the same bytes in a regular file do, and nothing waits for a
// writer that has gone.
TEST_F(Hostile, ZoneFromAPipeLoadsAsFromAFile) {
  // The description is longer than a Linux pipe holds by default, 64 KiB, so it cannot arrive in
  // one piece.
  std::string zone = "ZoneNumber\t7\n0Name\tHall\n0Description\t" + std::string(200 * 1000, 'd') +
                     "\n0North\t1\n1Name\tYard\n1Description\tWet.\n";
  for (int i = 0; i < 1000; ++i) zone += "1Sector\tx\r\n";  // past line 1000, and CR LF
  zone += "1Name\tunterminated";
  writeFile(dir.file("zone.txt"), zone);
  // Goes north to the Yard and looks, so the comparison covers both rooms and the long
  // description.
  writeFile(dir.file("input"), "n\nlook\n");
  Invocation invocation;
  invocation.workDir = dir.path();
  invocation.input = dir.file("input");
  invocation.output = dir.file("output");
  invocation.errors = dir.file("errors");
  // Turns a wait for a writer that has gone into a failure instead of a hang.
  invocation.timeLimit = std::chrono::seconds(30);
  invocation.program = QUORBUILDER_EXE;
  invocation.arguments = {"zone.txt"};
  ASSERT_EQ(0, runProgram(invocation).status);
  const std::string fromAFile = readFile(invocation.output);
  ASSERT_NE(std::string::npos, fromAFile.find("Found 2 Room Names and 2 Room Descriptions!"));

  const struct {
    const char* name;
    std::string script;
  } pipes[] = {
      {"process substitution", "exec \"$0\" <(cat zone.txt)"},
      {"named pipe", "mkfifo fifo && { cat zone.txt >fifo & } && exec \"$0\" fifo"},
  };
  for (const auto& pipe : pipes) {
    SCOPED_TRACE(pipe.name);
    // `mkfifo` fails if the name is taken; that there is usually nothing to remove does not
    // matter.
    std::remove(dir.file("fifo").c_str());
    invocation.program = "/bin/bash";
    invocation.arguments = {"-c", pipe.script, QUORBUILDER_EXE};
    const ProgramRun run = runProgram(invocation);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", readFile(invocation.errors));
    // The statistics name the path that was opened, the one expected difference between the runs,
    // so it is evened out first.
    const std::string output = withFileName(readFile(invocation.output), "zone.txt");
    EXPECT_TRUE(fromAFile == output) << describeDifference(fromAFile, output);
  }
}

// A device that never ends is read up to 1 GiB, by both programs, and said to be so.
TEST_F(Hostile, ZoneThatNeverEndsStopsWithAMessage) {
  const std::string why = "it goes on past 1 GiB, the most read from a pipe or a device";
  Invocation invocation;
  invocation.workDir = dir.path();
  invocation.output = dir.file("output");
  invocation.errors = dir.file("errors");
  invocation.timeLimit = std::chrono::seconds(60);
  // The emulator reports the zone on standard output and still ends with 0, while zonecheck uses
  // standard error and status 2. With the argument `-`, zonecheck reads the endless device as its
  // standard input.
  const struct {
    const char* program;
    std::string argument, input;
    int status;
    std::string output, errors;
  } cases[] = {
      {QUORBUILDER_EXE, "/dev/zero", "/dev/null", 0,
       "Cannot read zone file \"/dev/zero\": " + why + "\n", ""},
      {ZONECHECK_EXE, "/dev/zero", "/dev/null", 2, "",
       "zonecheck: cannot read /dev/zero: " + why + "\n"},
      {ZONECHECK_EXE, "-", "/dev/zero", 2, "",
       "zonecheck: cannot read standard input: " + why + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument + " < " + c.input);
    invocation.program = c.program;
    invocation.arguments = {c.argument};
    invocation.input = c.input;
    const ProgramRun run = runProgram(invocation);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(c.status, run.status);
    EXPECT_EQ(c.errors, readFile(invocation.errors));
    EXPECT_NE(std::string::npos, readFile(invocation.output).find(c.output));
  }
}

// A huge description is held once: in the end by its room, which takes the line's buffer over.
TEST_F(Hostile, HugeDescriptionIsHeldOnceByBothPrograms) {
#ifdef UNDER_SANITIZERS
  GTEST_SKIP() << "the sanitizers' allocator keeps what is given back for a while";
#endif
  constexpr std::size_t SIZE = 256 << 20;
  writeFile(dir.file("zone.txt"),
            "ZoneNumber\t1\n0Name\tHall\n0Description\t" + std::string(SIZE, 'd') + "\n");
  for (const char* program : {QUORBUILDER_EXE, ZONECHECK_EXE}) {
    SCOPED_TRACE(program);
    Invocation invocation;
    invocation.program = program;
    invocation.arguments = {"zone.txt"};
    invocation.workDir = dir.path();
    // The emulator prints the whole description, which is of no interest here.
    invocation.output = "/dev/null";
    invocation.errors = dir.file("errors");
    invocation.measure = MEASURE_EXE;
    const ProgramRun run = runProgram(invocation);
    std::cout << "[ measure  ] " << program << ": " << run.peakKilobytes / 1024
              << " MiB peak for a " << (SIZE >> 20) << " MiB line" << std::endl;
    EXPECT_EQ(0, run.status);
    // One copy and half as much again, 384 MiB, is allowed; a second whole copy would need 512 MiB
    // and fail.
    EXPECT_LE(run.peakKilobytes * 1024, static_cast<long>(SIZE + SIZE / 2));
  }
}

// The command-line conventions that both programs share, run on the real programs: -h/--help
// and -V/--version, long options shortened, the wording of usage, read and write errors with
// the system's reason, each program's exit status for them, and help within 79 columns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "test_support.h"

namespace {

// Nearly every check loops over PROGRAMS, so a convention stays shared by holding for both entries
// under one expected text, built from the entry's name. run() starts a program in a temporary
// folder of its own and hands back its exit status and its two streams as strings, which the tests
// compare whole. The walk test builds its Invocation by hand instead, since it needs a typed input
// and a time limit that run() does not set. A failed write is the one case here where the expected
// status differs by program.
struct Program {
  std::string name, path;
  int writeErrorStatus;  // the status each README section gives a failed write
};

const Program PROGRAMS[] = {
    {"quorbuilder", QUORBUILDER_EXE, 1},
    {"zonecheck", ZONECHECK_EXE, 2},
};

struct Result {
  int status;
  std::string output, errors;
};

// With `output` empty, standard output goes to a file in the temporary folder and is read back.
// With a path such as /dev/full nothing is read back, so Result::output is then "" whatever the
// program wrote. Both files are read while the return value is built, before `dir` is destroyed.
Result run(const Program& program, const std::vector<std::string>& arguments,
           const std::string& output = "") {
  TempDir dir;
  Invocation invocation;
  invocation.program = program.path;
  invocation.arguments = arguments;
  invocation.workDir = dir.path();
  invocation.output = output.empty() ? dir.file("out") : output;
  invocation.errors = dir.file("err");
  const ProgramRun ran = runProgram(invocation);
  return {ran.status, output.empty() ? readFile(invocation.output) : "",
          readFile(invocation.errors)};
}

// The space before each argument lets the result follow a program name directly: "quorbuilder" and
// {"-V", "--h"} give "quorbuilder -V --h".
std::string shown(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += " " + argument;
  return text;
}

}  // namespace

TEST(CommandLine, HelpAndVersionAnswerToEveryForm) {
  for (const Program& program : PROGRAMS) {
    const Result help = run(program, {"--help"});
    EXPECT_EQ(0, help.status) << program.name;
    EXPECT_EQ("", help.errors) << program.name;
    EXPECT_EQ(0u, help.output.find("Usage: " + program.name + " ")) << help.output;
    std::size_t lineNumber = 1;
    // `end - start` is a line's length in bytes without its newline, so 79 passes and 80 fails.
    // Text after the last newline is not measured.
    for (std::size_t start = 0, end; (end = help.output.find('\n', start)) != std::string::npos;
         start = end + 1, ++lineNumber) {
      EXPECT_LE(end - start, 79u) << program.name << " --help, line " << lineNumber << ": "
                                  << help.output.substr(start, end - start);
    }
    // Besides the short and shortened forms, these show that help wins over a -V before it and
    // over a file name; x.txt does not exist in run()'s folder, yet no read error comes. The first
    // element spells out its type because the braced ones cannot give the loop a type to deduce.
    for (const std::vector<std::string>& same :
         {std::vector<std::string>{"-h"}, {"--he"}, {"-V", "--h"}, {"x.txt", "-h"}}) {
      const Result again = run(program, same);
      EXPECT_EQ(0, again.status) << program.name << shown(same);
      EXPECT_EQ(help.output, again.output) << program.name << shown(same);
    }

    const std::string version = program.name + " (QuorBuilder Emulator) 0.37a\n";
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{"--version"}, {"-V"}, {"--vers"}, {"--v"}}) {
      const Result answer = run(program, form);
      EXPECT_EQ(0, answer.status) << program.name << shown(form);
      EXPECT_EQ(version, answer.output) << program.name << shown(form);
      EXPECT_EQ("", answer.errors) << program.name << shown(form);
    }
  }
}

TEST(CommandLine, UsageErrorsAreWordedAlikeWithStatusTwo) {
  // `problem` is the middle of the message, between "NAME: " and the "Try" line. A shortened
  // option is told by its full name: --vers=2 is reported as '--version'.
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--help=now"}, "option '--help' takes no value"},
      {{"--vers=2"}, "option '--version' takes no value"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},  // every argument is read first
  };
  for (const Program& program : PROGRAMS) {
    for (const auto& c : cases) {
      const Result result = run(program, c.arguments);
      const std::string trace = program.name + shown(c.arguments);
      EXPECT_EQ(2, result.status) << trace;
      EXPECT_EQ("", result.output) << trace;
      const std::string tail = "\nTry '" + program.name + " --help' for more information.\n";
      EXPECT_EQ(program.name + ": " + c.problem + tail, result.errors) << trace;
    }
  }
}

TEST(CommandLine, AFailedWriteGivesTheSystemsReason) {
  for (const Program& program : PROGRAMS) {
    // /dev/full takes an open but fails writes with ENOSPC. Text as short as the version can sit
    // in a stream's buffer until it is flushed, so a program passes only if it also notices a
    // failure there.
    const Result result = run(program, {"--version"}, "/dev/full");
    EXPECT_EQ(program.writeErrorStatus, result.status) << program.name;
    EXPECT_EQ(program.name + ": cannot write standard output: No space left on device\n",
              result.errors);
  }
}

// Input that never ends, as a terminal's: the walk does not wait on it once nothing it shows
// can be written.
TEST(CommandLine, AFailedWriteEndsTheWalkWithoutWaitingForInput) {
  TempDir dir;
  const std::string fifo = dir.file("input");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  // Opening for both reading and writing does not block on Linux, where opening one end alone
  // would wait for the other. It must stay open until runProgram returns: without a writer the
  // program would see end of input and could stop for that reason.
  const int keptOpen = ::open(fifo.c_str(), O_RDWR);  // a writer that never writes or closes
  ASSERT_GE(keptOpen, 0);
  writeFile(dir.file("zone.txt"), "0Name\tHall\n");
  Invocation invocation;
  invocation.program = QUORBUILDER_EXE;
  invocation.workDir = dir.path();
  invocation.input = fifo;
  invocation.output = "/dev/full";
  invocation.errors = dir.file("err");
  // Turns a program stuck reading the FIFO into a failure of the timedOut check below, rather than
  // a hang.
  invocation.timeLimit = std::chrono::seconds(20);
  const ProgramRun ran = runProgram(invocation);
  ::close(keptOpen);
  EXPECT_FALSE(ran.timedOut);
  EXPECT_EQ(1, ran.status);
  EXPECT_EQ("quorbuilder: cannot write standard output: No space left on device\n",
            readFile(invocation.errors));
}

// quorbuilder tells it before any banner, as zonecheck does before any report.
TEST(CommandLine, AFileNamedThatCannotBeReadIsToldWithStatusTwo) {
  TempDir dir;
  const std::string folder = dir.file("a-folder");
  ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
  // A folder can be opened for reading and fails at the first read, so that case needs the read
  // itself checked, not just the open. The empty name is shown as '' to leave something visible in
  // the message.
  const struct {
    std::string file, shown, reason;
  } cases[] = {
      {dir.file("nosuch.txt"), dir.file("nosuch.txt"), "No such file or directory"},
      {folder, folder, "Is a directory"},
      {"", "''", "No such file or directory"},
  };
  for (const Program& program : PROGRAMS) {
    for (const auto& c : cases) {
      const Result result = run(program, {c.file});
      EXPECT_EQ(2, result.status) << program.name << " " << c.file;
      EXPECT_EQ("", result.output) << program.name << " " << c.file;
      EXPECT_EQ(program.name + ": cannot read " + c.shown + ": " + c.reason + "\n", result.errors);
    }
  }
}

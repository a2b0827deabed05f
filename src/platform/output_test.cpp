/*
 * Checks Output by what reaches a string or the read end of a pipe. Each pipe test prints, then
 * drains the pipe to see which bytes have been written so far, so gathered text shows up as
 * missing. Failing descriptors check the remembered errno, and a tied pair sharing one pipe checks
 * the order of two outputs.
 */
#include "platform/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// A pipe whose read end can be drained without waiting.
struct Pipe {
  Pipe() {
    EXPECT_EQ(0, ::pipe(fds));
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    ::close(fds[0]);
    if (fds[1] >= 0) ::close(fds[1]);
  }
  std::string drain() {
    std::string text;
    char block[4096];
    // Ends on 0 or on -1, which a non-blocking read gives for an empty pipe, so draining before
    // anything is written yields "" instead of hanging.
    for (ssize_t n; (n = ::read(fds[0], block, sizeof block)) > 0;)
      text.append(block, static_cast<std::size_t>(n));
    return text;
  }
  int fds[2] = {-1, -1};
};

}  // namespace

TEST(Output, FormatsIntegersOfEveryWidth) {
  std::string text;
  Output out(-1);
  out.captureInto(&text);
  out << int32_t{0} << ' ' << int32_t{-7} << ' ' << std::numeric_limits<int32_t>::max() << ' '
      << std::numeric_limits<int32_t>::min() << ' ' << std::numeric_limits<int64_t>::min() << ' '
      << std::numeric_limits<uint64_t>::max() << ' ' << std::size_t{40} << endLine;
  EXPECT_EQ("0 -7 2147483647 -2147483648 -9223372036854775808 18446744073709551615 40\n", text);
}

TEST(Output, WritesAtEachEndOfLineAndNotAtANewline) {
  Pipe pipe;
  Output out(pipe.fds[1]);
  out << "Hall\nWet planks." << 12;
  EXPECT_EQ("", pipe.drain());
  out << endLine;
  EXPECT_EQ("Hall\nWet planks.12\n", pipe.drain());
  out << "prompt>";
  out.flush();
  EXPECT_EQ("prompt>", pipe.drain());
  EXPECT_EQ(0, out.error());
}

TEST(Output, KeepsTheOrderAroundATextLongerThanItsBuffer) {
  Pipe pipe;
  ::fcntl(pipe.fds[1], F_SETPIPE_SZ, 1 << 20);
  Output out(pipe.fds[1]);
  // 200 KiB exceeds the 64 KiB buffer, so it goes out together with the gathered "before ".
  // Nothing reads until drain(), so the pipe must hold all 204814 bytes or the write would block.
  const std::string huge(200 * 1024, 'd');
  out << "before " << huge << " after" << endLine;
  EXPECT_EQ("before " + huge + " after\n", pipe.drain());
}

TEST(Output, RemembersAFailedWriteAndWritesNothingMore) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  Output out(full);
  out << "look" << endLine;
  EXPECT_EQ(ENOSPC, out.error());
  ::close(full);

  Pipe pipe;
  ::close(pipe.fds[0]);
  pipe.fds[0] = ::open("/dev/null", O_RDONLY);
  struct sigaction ignore = {}, previous = {};
  // By default SIGPIPE would end the test process; ignored, it lets the write return EPIPE.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  Output closed(pipe.fds[1]);
  closed << "quit" << endLine;
  EXPECT_EQ(EPIPE, closed.error());
  ::close(pipe.fds[1]);
  // Tells ~Pipe() that this end is already closed.
  pipe.fds[1] = -1;
  closed << "more" << endLine;  // the descriptor is gone: a write now would fail otherwise
  EXPECT_EQ(EPIPE, closed.error());
  ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST(Output, StandardErrorFlushesStandardOutputFirst) {
  Pipe pipe;
  Output out(pipe.fds[1]);
  Output errors(pipe.fds[1], &out);
  // No endLine here: the text waits in `out` until `errors` flushes it.
  out << "Starting Emulation Engine...\n";
  errors << "quorbuilder: cannot read standard input" << endLine;
  EXPECT_EQ("Starting Emulation Engine...\nquorbuilder: cannot read standard input\n",
            pipe.drain());
}

TEST(Output, IntoAStringAppendsAtEachEndOfLineAndAtItsEnd) {
  const std::string huge(100 * 1024, 'd');  // longer than the buffer
  std::string text = "kept ";
  std::string captured;
  {
    Output out(text);
    out << "Hall" << endLine << "Wet planks." << -12 << ' ';
    EXPECT_EQ("kept Hall\n", text);
    // Switching first flushes "Wet planks.-12 " into `text`, so only "elsewhere" lands in
    // `captured`.
    out.captureInto(&captured);
    out << "elsewhere" << endLine;
    out.captureInto(nullptr);  // back to its own string
    out << huge;
    EXPECT_EQ(0, out.error());
  }
  EXPECT_EQ("kept Hall\nWet planks.-12 " + huge, text);
  EXPECT_EQ("elsewhere\n", captured);
}

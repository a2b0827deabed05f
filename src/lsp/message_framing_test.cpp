#include "lsp/message_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the framing makes of `input` fed in pieces of `piece` bytes: "M:body" and "F" for each.
std::vector<std::string> framesOf(const std::string& input, std::size_t piece) {
  MessageFraming framing;
  std::vector<std::string> found;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    framing.feed(std::string_view(input).substr(at, piece));
    for (Framed f = framing.next(); f.kind != Framed::None; f = framing.next())
      found.push_back(f.kind == Framed::Message ? "M:" + f.body : "F");
  }
  return found;
}

}  // namespace

TEST(MessageFraming, TakesMessagesWhateverPiecesTheyComeIn) {
  const std::string input = framed("{}") + framed("[1,\r\n2]") +
                            "content-length:  3\r\nContent-Type: x\r\n\r\n\"a\"" +
                            "\r\n\r\n"  // blank lines between messages frame nothing
                            + "Content-Length: 0\n\n";
  const std::vector<std::string> expected = {"M:{}", "M:[1,\r\n2]", "M:\"a\"", "M:"};
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, input.size()})
    EXPECT_EQ(expected, framesOf(input, piece)) << "in pieces of " << piece;
}

TEST(MessageFraming, ReportsBadHeadersAndGoesOnAfterThem) {
  const struct {
    std::string input;
    std::vector<std::string> expected;
  } cases[] = {
      {"Content-Type: x\r\n\r\n" + framed("1"), {"F", "M:1"}},      // no length
      {"Content-Length: abc\r\n\r\n" + framed("1"), {"F", "M:1"}},  // no number
      {"Content-Length: -4\r\n\r\n" + framed("1"), {"F", "M:1"}},
      {"{\"jsonrpc\":\"2.0\"}\r\n\r\n" + framed("1"), {"F", "M:1"}},  // a body without headers
      {"Content-Length: 99999999999999999999\r\n\r\n" + framed("1"), {"F", "M:1"}},
      // Too long a body is passed over by its length.
      {"Content-Length: " + std::to_string(MAX_MESSAGE_BYTES + 1) + "\r\n\r\n" +
           std::string(MAX_MESSAGE_BYTES + 1, 'x') + framed("2"),
       {"F", "M:2"}},
      {std::string(MAX_HEADER_BYTES + 10, 'h') + "\r\n\r\n" + framed("3"), {"F", "M:3"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, framesOf(c.input, 4096)) << c.input.substr(0, 40);
}

// After a bad frame the framing passes over bytes up to the next "Content-Length:" and reads
// on: a body that followed the bad headers, or the rest of a body cut short, frames nothing.
TEST(MessageFraming, FindsItsFeetAfterABadFrame) {
  const std::string body = "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"shutdown\"}";
  const std::string next = framed("2") + framed("3");
  const struct {
    std::string kind, input;
    std::vector<std::string> expected;
  } cases[] = {
      {"short",
       "Content-Length: 10\r\n\r\n" + body + next,
       {"M:" + body.substr(0, 10), "F", "M:2", "M:3"}},
      {"over-long",
       "Content-Length: " + std::to_string(body.size() + 5) + "\r\n\r\n" + body + next,
       {"M:" + body + framed("2").substr(0, 5), "F", "M:3"}},
      {"negative", "Content-Length: -4\r\n\r\n" + body + next, {"F", "M:2", "M:3"}},
      {"non-numeric", "Content-Length: four\r\n\r\n" + body + next, {"F", "M:2", "M:3"}},
      {"without one", "Content-Type: application/json\r\n\r\n" + body + next, {"F", "M:2", "M:3"}},
      {"no header at all", body + "\r\n" + next, {"F", "M:2", "M:3"}},
      {"a stray line before the length", "x\r\n" + next, {"F", "M:2", "M:3"}},
      {"lower case",
       "Content-Length: ?\r\n\r\n" + body + "content-length: 1\r\n\r\n4",
       {"F", "M:4"}},
  };
  for (const auto& c : cases)
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, c.input.size()})
      EXPECT_EQ(c.expected, framesOf(c.input, piece)) << c.kind << ", in pieces of " << piece;
}

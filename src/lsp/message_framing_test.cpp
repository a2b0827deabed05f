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

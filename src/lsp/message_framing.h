// The protocol's framing: each message a header block with its Content-Length, a blank line,
// then that many bytes of JSON. Bytes go in as they arrive; whole messages come out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The largest message body taken; a longer one is passed over.
constexpr std::size_t MAX_MESSAGE_BYTES = 64u << 20;
// The longest header block; past it, the headers are passed over up to their blank line.
constexpr std::size_t MAX_HEADER_BYTES = 64u << 10;

struct Framed {
  enum Kind {
    None,     // nothing whole yet: more bytes are needed
    Message,  // `body` holds one message's JSON
    Fault,    // a header block without a usable Content-Length, or a body too long;
              // `body` says what was wrong. The next block is read after it.
  } kind = None;
  std::string body;
};

class MessageFraming {
 public:
  // Adds bytes read from the client.
  void feed(std::string_view bytes) { pending_.append(bytes.data(), bytes.size()); }
  // The next whole message or fault, or None.
  Framed next();
  // Whether bytes of an unfinished message are waiting.
  bool midMessage() const { return !pending_.empty() || skipping_ > 0; }

 private:
  Framed takeHeaders();

  std::string pending_;
  std::size_t bodyLength_ = 0;
  bool inBody_ = false;
  uint64_t skipping_ = 0;  // bytes of a body too long still to pass over
  bool overlongHeaders_ = false;
  bool again_ = false;  // takeHeaders() took a block: next() goes on
};

// "Content-Length: 12\r\n\r\n" and the body.
std::string framed(std::string_view body);

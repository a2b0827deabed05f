// The protocol's framing: each message a header block with its Content-Length, a blank line,
// then that many bytes of JSON. Bytes go in as they arrive; whole messages come out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The largest message body taken; a longer one is passed over.
constexpr std::size_t MAX_MESSAGE_BYTES = 64u << 20;
// The longest header block; a longer one is a fault.
constexpr std::size_t MAX_HEADER_BYTES = 64u << 10;

struct Framed {
  enum Kind {
    None,     // nothing whole yet: more bytes are needed
    Message,  // `body` holds one message's JSON
    Fault,    // a header block without a usable Content-Length, or a body too long;
              // `body` says what was wrong. After bad headers, the bytes up to the next
              // "Content-Length:" are passed over: what they held cannot be framed.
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
  // Passes over bytes up to the next "Content-Length:"; false while none has come.
  bool findNextHeaders();

  std::string pending_;
  std::size_t bodyLength_ = 0;
  bool inBody_ = false;
  uint64_t skipping_ = 0;   // bytes of a body too long still to pass over
  bool searching_ = false;  // after bad headers: looking for the next "Content-Length:"
  bool again_ = false;      // takeHeaders() took a block: next() goes on
};

// "Content-Length: 12\r\n\r\n" and the body.
std::string framed(std::string_view body);

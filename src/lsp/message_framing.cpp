// The protocol's framing of messages.
#include "lsp/message_framing.h"

#include <algorithm>

#include "zone/ascii_case.h"

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLowered(a[i]) != asciiLowered(b[i])) return false;
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Whether `name` is a header's name: a token of letters, digits and a few marks, never the
// braces and quotes of a JSON body read as headers.
bool isHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos)
      return false;
  }
  return true;
}

// A Content-Length's value: plain decimal digits, at most 20 of them; false otherwise.
bool readLength(std::string_view text, uint64_t& length) {
  if (text.empty() || text.size() > 19) return false;
  length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    length = length * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// What a client's headers open with, as it is looked for after a fault (without case, as
// header names are compared).
constexpr std::string_view LENGTH_HEADER = "content-length:";

// Where LENGTH_HEADER starts in `text`, or npos. A match cut short at the end of
// `text` is not one yet.
std::size_t findLengthHeader(std::string_view text) {
  for (std::size_t at = text.find_first_of("Cc"); at != std::string_view::npos;
       at = text.find_first_of("Cc", at + 1)) {
    if (text.size() - at < LENGTH_HEADER.size()) return std::string_view::npos;
    if (sameWithoutCase(text.substr(at, LENGTH_HEADER.size()), LENGTH_HEADER)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string framed(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body.data(), body.size());
  return message;
}

Framed MessageFraming::next() {
  for (;;) {
    Framed result;
    if (skipping_ > 0) {
      const auto skipped = static_cast<std::size_t>(std::min<uint64_t>(skipping_, pending_.size()));
      pending_.erase(0, skipped);
      skipping_ -= skipped;
      if (skipping_ > 0) return result;
    }
    if (searching_ && !findNextHeaders()) return result;
    if (!inBody_) {
      result = takeHeaders();
      // A block of blank lines, or one whose body follows: on to what comes next.
      if (result.kind == Framed::None && again_) {
        again_ = false;
        continue;
      }
      return result;
    }
    if (pending_.size() < bodyLength_) return result;
    result.kind = Framed::Message;
    result.body = pending_.substr(0, bodyLength_);
    pending_.erase(0, bodyLength_);
    inBody_ = false;
    return result;
  }
}

bool MessageFraming::findNextHeaders() {
  // "Content-Length:" may stand at a line's start, or right after an unframed body, which ends
  // in no line end; a JSON string holds no line end, so a body's own text is rarely taken.
  const std::size_t found = findLengthHeader(pending_);
  if (found == std::string::npos) {
    // The end may hold the first bytes of the header: they are kept for the next look.
    const std::size_t keep = std::min(pending_.size(), LENGTH_HEADER.size() - 1);
    pending_.erase(0, pending_.size() - keep);
    return false;
  }
  pending_.erase(0, found);
  searching_ = false;
  return true;
}

Framed MessageFraming::takeHeaders() {
  Framed result;
  // The block ends at an empty line; LF alone ends a header line as well as CR LF does.
  std::size_t blockEnd = std::string::npos, lineStart = 0;
  for (std::size_t lf; (lf = pending_.find('\n', lineStart)) != std::string::npos;
       lineStart = lf + 1) {
    const std::string_view line(pending_.data() + lineStart, lf - lineStart);
    if (line.empty() || line == "\r") {
      blockEnd = lf + 1;
      break;
    }
  }
  // A block that never ends is not kept whole.
  if (blockEnd == std::string::npos && pending_.size() <= MAX_HEADER_BYTES) return result;
  const bool tooLong = blockEnd > MAX_HEADER_BYTES;  // a block with no end yet among them
  bool haveLength = false, badLine = false, anyLine = false;
  uint64_t length = 0;
  const std::string_view block(pending_.data(), std::min(blockEnd, pending_.size()));
  for (std::size_t start = 0; !tooLong && start < block.size();) {
    const std::size_t lf = block.find('\n', start);
    const std::string_view line = trimmed(block.substr(start, lf - start));
    start = lf + 1;
    if (line.empty()) continue;
    anyLine = true;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !isHeaderName(trimmed(line.substr(0, colon)))) {
      badLine = true;
      continue;
    }
    if (sameWithoutCase(trimmed(line.substr(0, colon)), "Content-Length")) {
      haveLength = readLength(trimmed(line.substr(colon + 1)), length);
      if (!haveLength) badLine = true;
    }
  }
  // Blank lines between messages frame nothing.
  if (!tooLong && !anyLine) {
    pending_.erase(0, blockEnd);
    again_ = true;
    return result;
  }
  result.kind = Framed::Fault;
  if (tooLong || badLine || !haveLength) {
    result.body = tooLong   ? "the header block is too long"
                  : badLine ? "a header line is not 'Name: value', or its Content-Length "
                              "is not a number"
                            : "the headers have no Content-Length";
    // Where this block's body ends cannot be told: the next headers are looked for, from
    // within this block on (it may be the rest of a body cut short, then the next headers),
    // and past its first byte, so that a bad Content-Length there is not found again.
    pending_.erase(0, 1);
    searching_ = true;
    return result;
  }
  pending_.erase(0, blockEnd);
  if (length > MAX_MESSAGE_BYTES) {
    skipping_ = length;
    result.body = "the message is longer than " + std::to_string(MAX_MESSAGE_BYTES) + " bytes";
    return result;
  }
  result.kind = Framed::None;
  inBody_ = true;
  bodyLength_ = static_cast<std::size_t>(length);
  again_ = true;
  return result;
}

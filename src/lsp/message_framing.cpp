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
  if (blockEnd == std::string::npos) {
    // A block that never ends is not kept whole: its lines so far are dropped, and noted.
    if (pending_.size() > MAX_HEADER_BYTES) {
      overlongHeaders_ = true;
      pending_.erase(0, lineStart > 0 ? lineStart : pending_.size());
    }
    return result;
  }
  const std::string_view block(pending_.data(), blockEnd);
  bool haveLength = false, badLine = false, anyLine = false;
  uint64_t length = 0;
  for (std::size_t start = 0; start < block.size();) {
    const std::size_t lf = block.find('\n', start);
    const std::string_view line = trimmed(block.substr(start, lf - start));
    start = lf + 1;
    if (line.empty()) continue;
    anyLine = true;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      badLine = true;
      continue;
    }
    if (sameWithoutCase(trimmed(line.substr(0, colon)), "Content-Length")) {
      haveLength = readLength(trimmed(line.substr(colon + 1)), length);
      if (!haveLength) badLine = true;
    }
  }
  pending_.erase(0, blockEnd);
  // Blank lines between messages frame nothing.
  if (!anyLine && !overlongHeaders_) {
    again_ = true;
    return result;
  }
  result.kind = Framed::Fault;
  if (overlongHeaders_ || badLine || !haveLength) {
    result.body = overlongHeaders_ ? "the header block is too long"
                  : badLine        ? "a header line is not 'Name: value', or its Content-Length "
                                     "is not a number"
                                   : "the headers have no Content-Length";
    overlongHeaders_ = false;
    // A usable length still frames the body, which is passed over.
    if (haveLength) skipping_ = length;
    return result;
  }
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

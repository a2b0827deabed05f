// The protocol's shapes that every feature shares: positions, ranges and locations of a
// document, and the error codes of JSON-RPC and the protocol.
#pragma once

#include <cstddef>

#include "lsp/json_access.h"
#include "lsp/zone_document.h"

namespace error_code {
constexpr int PARSE_ERROR = -32700;
constexpr int INVALID_REQUEST = -32600;
constexpr int METHOD_NOT_FOUND = -32601;
constexpr int INVALID_PARAMS = -32602;
constexpr int INTERNAL_ERROR = -32603;
constexpr int SERVER_NOT_INITIALIZED = -32002;
constexpr int REQUEST_FAILED = -32803;
}  // namespace error_code

// The protocol's Position of a byte offset, and the other way round.
class Locator {
 public:
  Locator(const ZoneDocument& document, PositionEncoding encoding)
      : document_(document), encoding_(encoding) {}

  const ZoneDocument& document() const { return document_; }
  Json position(std::size_t offset) const {
    const Position p = document_.text().positionOf(offset, encoding_);
    return {{"line", p.line}, {"character", p.character}};
  }
  Json range(std::size_t from, std::size_t to) const {
    return {{"start", position(from)}, {"end", position(to)}};
  }
  Json location(std::size_t from, std::size_t to) const {
    return {{"uri", document_.uri()}, {"range", range(from, to)}};
  }
  // The offset of a Position object; false when it is none.
  bool offsetOf(const Json* position, std::size_t& offset) const {
    int64_t line = 0, character = 0;
    if (!integerMember(position, "line", line) || !integerMember(position, "character", character))
      return false;
    offset = document_.text().offsetOf({line, character}, encoding_);
    return true;
  }
  bool rangeOf(const Json* range, std::size_t& from, std::size_t& to) const {
    return offsetOf(member(range, "start"), from) && offsetOf(member(range, "end"), to) &&
           from <= to;
  }
  PositionEncoding encoding() const { return encoding_; }

 private:
  const ZoneDocument& document_;
  PositionEncoding encoding_;
};

// A TextEdit.
inline Json textEdit(const Locator& at, std::size_t from, std::size_t to, const std::string& text) {
  return {{"range", at.range(from, to)}, {"newText", text}};
}

// A request's answer: its result, or an error code and message.
struct Answer {
  Answer(Json value = nullptr) : result(std::move(value)) {}  // NOLINT: a result is an answer
  static Answer failed(int code, std::string why) {
    Answer answer;
    answer.error = code;
    answer.message = std::move(why);
    return answer;
  }

  Json result;
  int error = 0;
  std::string message;
};

// An open document's text and its positions.
#include "lsp/text_document.h"

#include <algorithm>

#include "platform/utf8.h"

namespace {

// The length of the character at `at`, no longer than what is left before `end` and made
// only of continuation bytes after its first.
std::size_t characterLength(std::string_view text, std::size_t at, std::size_t end) {
  const std::size_t wanted = utf8SequenceLength(static_cast<unsigned char>(text[at]));
  std::size_t length = 1;
  while (length < wanted && at + length < end &&
         isUtf8Continuation(static_cast<unsigned char>(text[at + length])))
    ++length;
  return length == wanted ? length : 1;
}

}  // namespace

int64_t unitsOf(std::string_view bytes, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf8) return static_cast<int64_t>(bytes.size());
  int64_t units = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    // ASCII, nearly all of a zone, one byte at a time without a look at what follows.
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++units;
      ++at;
      continue;
    }
    const std::size_t length = characterLength(bytes, at, bytes.size());
    units += length == 4 ? 2 : 1;  // past U+FFFF, UTF-16 takes a surrogate pair
    at += length;
  }
  return units;
}

void TextDocument::setText(std::string text) {
  text_ = std::move(text);
  lineStarts_.assign(1, 0);
  indexLines(0);
}

void TextDocument::indexLines(std::size_t from) {
  for (std::size_t i = from; i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      lineStarts_.push_back(i + 1);
    } else if (text_[i] == '\r' && loneCr_ == LoneCr::EndsLine) {
      if (i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
      lineStarts_.push_back(i + 1);
    }
  }
}

void TextDocument::replace(std::size_t from, std::size_t to, std::string_view with) {
  from = std::min(from, text_.size());
  to = std::min(std::max(from, to), text_.size());
  text_.replace(from, to - from, with.data(), with.size());
  // The lines before the change stay; from the line before it on (a CR there may now stand
  // before an LF) they are indexed again.
  auto keep = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), from);
  if (keep - lineStarts_.begin() > 1) --keep;
  const std::size_t start = *(keep - 1);
  lineStarts_.erase(keep, lineStarts_.end());
  indexLines(start);
}

std::size_t TextDocument::lineEnd(std::size_t line) const {
  std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : text_.size();
  if (line + 1 >= lineStarts_.size()) return end;
  const bool lf = end > lineStarts_[line] && text_[end - 1] == '\n';
  if (lf) --end;
  // A CR alone ends the line where it counts as a line end, and goes with an LF anywhere.
  if ((lf || loneCr_ == LoneCr::EndsLine) && end > lineStarts_[line] && text_[end - 1] == '\r')
    --end;
  return end;
}

std::size_t TextDocument::offsetOf(Position position, PositionEncoding encoding) const {
  if (position.line < 0) return 0;
  if (position.line >= lineCount()) return text_.size();
  const auto line = static_cast<std::size_t>(position.line);
  const std::size_t start = lineStarts_[line];
  const std::size_t end = lineEnd(line);
  int64_t left = std::max<int64_t>(position.character, 0);
  std::size_t at = start;
  while (at < end && left > 0) {
    const std::size_t length = characterLength(text_, at, end);
    const int64_t units =
        encoding == PositionEncoding::Utf8 ? static_cast<int64_t>(length) : (length == 4 ? 2 : 1);
    if (units > left) break;  // inside this character: its start
    left -= units;
    at += length;
  }
  return at;
}

Position TextDocument::positionOf(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  const auto line = static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
  const std::size_t start = lineStarts_[line];
  // An offset inside the line end counts as its end.
  const std::size_t end = std::min(offset, lineEnd(line));
  return {static_cast<int64_t>(line),
          unitsOf(std::string_view(text_).substr(start, end - start), encoding)};
}

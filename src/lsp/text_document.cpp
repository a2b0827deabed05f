// An open document's text and its positions.
#include "lsp/text_document.h"

#include <algorithm>
#include <limits>

#include "lsp/chunked_text.h"
#include "platform/utf8.h"

namespace {

// Lines indexed one by one: the 1000 that the checks read, and well past them.
constexpr std::size_t DENSE_LINES = 2048;
// Past them, the start of every SPARSE_STEP-th line: 8 bytes for so many lines.
constexpr std::size_t SPARSE_STEP = 64;
// Up to this many changes are made on the text in place; more go through chunks.
constexpr std::size_t CHANGES_IN_PLACE = 8;

// The line whose start index entry `entry` holds.
std::size_t lineOfEntry(std::size_t entry) {
  return entry <= DENSE_LINES ? entry : DENSE_LINES + (entry - DENSE_LINES) * SPARSE_STEP;
}
// The last entry at or before line `line`.
std::size_t entryOfLine(std::size_t line) {
  return line <= DENSE_LINES ? line : DENSE_LINES + (line - DENSE_LINES) / SPARSE_STEP;
}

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

std::size_t nextLineStart(std::string_view text, std::size_t from, LoneCr loneCr) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '\n') return i + 1;
    if (text[i] == '\r' && loneCr == LoneCr::EndsLine)
      return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
  }
  return std::string_view::npos;
}

std::size_t headBytesFor(int64_t character) {
  // A unit takes at most 3 bytes (a 4-byte character is 2 units); then one character more.
  const auto wanted = static_cast<uint64_t>(std::max<int64_t>(character, 0));
  constexpr uint64_t most = std::numeric_limits<std::size_t>::max() / 8;
  return wanted >= most ? std::numeric_limits<std::size_t>::max()
                        : static_cast<std::size_t>(wanted * 4 + 8);
}

std::size_t offsetInLine(std::string_view head, int64_t character, PositionEncoding encoding,
                         LoneCr loneCr) {
  // The line's text ends before its LF, and a CR before that LF; where a CR alone ends lines,
  // before the CR.
  std::size_t end = head.size();
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (head[i] == '\n') {
      end = i > 0 && head[i - 1] == '\r' ? i - 1 : i;
      break;
    }
    if (head[i] == '\r' && loneCr == LoneCr::EndsLine) {
      end = i;
      break;
    }
  }
  int64_t left = std::max<int64_t>(character, 0);
  std::size_t at = 0;
  while (at < end && left > 0) {
    const std::size_t length = characterLength(head, at, end);
    const int64_t units =
        encoding == PositionEncoding::Utf8 ? static_cast<int64_t>(length) : (length == 4 ? 2 : 1);
    if (units > left) break;  // inside this character: its start
    left -= units;
    at += length;
  }
  return at;
}

void TextDocument::setText(std::string text) {
  text_ = std::move(text);
  starts_.assign(1, 0);
  indexedToEnd_ = false;
}

void TextDocument::replace(std::size_t from, std::size_t to, std::string_view with) {
  from = std::min(from, text_.size());
  to = std::min(std::max(from, to), text_.size());
  text_.replace(from, to - from, with.data(), with.size());
  // Lines that start before the change stay; one that starts at it may start elsewhere now (a
  // CR before it may stand before an LF), so it and the rest are found again when asked for.
  const auto kept = std::lower_bound(starts_.begin() + 1, starts_.end(), from);
  starts_.erase(kept, starts_.end());
  indexedToEnd_ = false;
}

void TextDocument::apply(const std::vector<TextChange>& changes, PositionEncoding encoding) {
  if (changes.size() <= CHANGES_IN_PLACE) {
    for (const TextChange& change : changes) {
      if (change.whole) {
        setText(std::string(change.text));
        continue;
      }
      const std::size_t from = offsetOf(change.from, encoding);
      const std::size_t to = offsetOf(change.to, encoding);
      if (from <= to) replace(from, to, change.text);
    }
    return;
  }
  // Each change in place would move the rest of the text, and find its lines again.
  ChunkedText chunks(text_, loneCr_);
  std::string().swap(text_);
  for (const TextChange& change : changes) {
    if (change.whole) {
      chunks = ChunkedText(change.text, loneCr_);
      continue;
    }
    const std::size_t from = chunks.offsetOf(change.from, encoding);
    const std::size_t to = chunks.offsetOf(change.to, encoding);
    if (from <= to) chunks.replace(from, to, change.text);
  }
  setText(chunks.joined());
}

void TextDocument::indexTo(std::size_t entry) const {
  while (!indexedToEnd_ && starts_.size() <= entry) {
    const std::size_t last = starts_.size() - 1;
    const std::size_t step = lineOfEntry(last + 1) - lineOfEntry(last);
    std::size_t at = starts_.back();
    for (std::size_t i = 0; i < step; ++i) {
      at = nextLineStart(text_, at, loneCr_);
      if (at == std::string::npos) {
        indexedToEnd_ = true;
        lineCount_ = static_cast<int64_t>(lineOfEntry(last) + i + 1);
        return;
      }
    }
    starts_.push_back(at);
  }
}

std::size_t TextDocument::lineStart(std::size_t line) const {
  indexTo(entryOfLine(line));
  const std::size_t entry = std::min(entryOfLine(line), starts_.size() - 1);
  std::size_t at = starts_[entry];
  for (std::size_t i = lineOfEntry(entry); i < line && at != std::string::npos; ++i)
    at = nextLineStart(text_, at, loneCr_);
  return at;
}

int64_t TextDocument::lineCount() const {
  indexTo(std::numeric_limits<std::size_t>::max());
  return lineCount_;
}

std::size_t TextDocument::offsetOf(Position position, PositionEncoding encoding) const {
  if (position.line < 0) return 0;
  const std::size_t start =
      lineStart(static_cast<uint64_t>(position.line) > std::numeric_limits<std::size_t>::max()
                    ? std::numeric_limits<std::size_t>::max()
                    : static_cast<std::size_t>(position.line));
  if (start == std::string::npos) return text_.size();
  const std::string_view head =
      std::string_view(text_).substr(start, headBytesFor(position.character));
  return start + offsetInLine(head, position.character, encoding, loneCr_);
}

Position TextDocument::positionOf(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  // Index until a line starts past the offset, or the text ends.
  while (!indexedToEnd_ && starts_.back() <= offset) indexTo(starts_.size());
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto entry = static_cast<std::size_t>(after - starts_.begin()) - 1;
  std::size_t line = lineOfEntry(entry);
  std::size_t start = starts_[entry];
  for (std::size_t next;
       (next = nextLineStart(text_, start, loneCr_)) != std::string::npos && next <= offset;
       start = next)
    ++line;
  // An offset inside the line end counts as its end.
  const std::size_t end =
      start + offsetInLine(std::string_view(text_).substr(start, offset - start + 2),
                           std::numeric_limits<int64_t>::max(), PositionEncoding::Utf8, loneCr_);
  return {static_cast<int64_t>(line),
          unitsOf(std::string_view(text_).substr(start, std::min(offset, end) - start), encoding)};
}

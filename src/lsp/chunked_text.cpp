// A document's text in chunks, for the many edits of one change.
#include "lsp/chunked_text.h"

#include <algorithm>
#include <limits>

namespace {

// A chunk as it is made, and the size past which an edit's chunk is cut again. An edit costs
// the look along the chunks and the bytes of its own chunk: small and many balance the two.
constexpr std::size_t CHUNK_BYTES = 2048;
// The gap between the two sizes lets a chunk take many small insertions before it is cut again.
constexpr std::size_t MOST_CHUNK_BYTES = 4 * CHUNK_BYTES;

}  // namespace

ChunkedText::ChunkedText(std::string_view text, LoneCr loneCr)
    : loneCr_(loneCr), size_(text.size()) {
  // 5000 bytes make 5000 / 2048 + 1 = 3 chunks, of 2048, 2048 and 904 bytes. The cuts go by bytes
  // alone and may fall between a CR and its LF.
  chunks_.reserve(text.size() / CHUNK_BYTES + 1);
  for (std::size_t at = 0; at < text.size(); at += CHUNK_BYTES) {
    Chunk& chunk = chunks_.emplace_back();
    chunk.bytes.assign(text.substr(at, CHUNK_BYTES));
    count(chunk);
  }
  // There is always at least one chunk, so replace() can index chunks_ even for an empty text.
  if (chunks_.empty()) chunks_.emplace_back();
}

// Looks at this chunk alone, so an edit never makes a neighbour's count stale. A CR at the very
// end is therefore counted although an LF may open the next chunk; crBeforeNextLf tells when to
// take it back.
void ChunkedText::count(Chunk& chunk) const {
  const std::string& bytes = chunk.bytes;
  chunk.ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (loneCr_ != LoneCr::EndsLine) return;
  for (std::size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', cr + 1))
    if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') ++chunk.ends;
}

// Reading front() of the next chunk relies on no chunk being empty when there are several.
bool ChunkedText::crBeforeNextLf(std::size_t i) const {
  return loneCr_ == LoneCr::EndsLine && i + 1 < chunks_.size() && !chunks_[i].bytes.empty() &&
         chunks_[i].bytes.back() == '\r' && chunks_[i + 1].bytes.front() == '\n';
}

ChunkedText::Place ChunkedText::lineStart(std::size_t line) const {
  if (line == 0) return {0, 0, 0};
  std::size_t before = 0, offset = 0;
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const std::string& bytes = chunks_[i].bytes;
    // A CR LF split between two chunks counts once, in the chunk of its LF.
    const std::size_t ends = chunks_[i].ends - (crBeforeNextLf(i) ? 1 : 0);
    if (before + ends >= line) {
      std::size_t wanted = line - before;
      for (std::size_t j = 0; j < bytes.size(); ++j) {
        bool end = bytes[j] == '\n';
        if (bytes[j] == '\r' && loneCr_ == LoneCr::EndsLine)
          end = j + 1 < bytes.size() ? bytes[j + 1] != '\n' : !crBeforeNextLf(i);
        if (end && --wanted == 0) return {offset + j + 1, i, j + 1};
      }
    }
    before += ends;
    offset += bytes.size();
  }
  return {std::string::npos, 0, 0};
}

std::size_t ChunkedText::offsetOf(Position position, PositionEncoding encoding) const {
  if (position.line < 0) return 0;
  const auto line = static_cast<uint64_t>(position.line);
  const Place start = lineStart(line >= std::numeric_limits<std::size_t>::max()
                                    ? std::numeric_limits<std::size_t>::max()
                                    : static_cast<std::size_t>(line));
  if (start.offset == std::string::npos) return size_;
  // The line's first bytes, up to and with its line end, across chunks.
  const std::size_t wanted = headBytesFor(position.character);
  std::string head;
  bool ended = false;
  for (std::size_t i = start.chunk, from = start.at; i < chunks_.size() && !ended; ++i, from = 0) {
    const std::string& bytes = chunks_[i].bytes;
    std::size_t j = from;
    // Stops after the bytes the position can need, so a very long line is not copied whole.
    for (; j < bytes.size() && head.size() + (j - from) < wanted; ++j) {
      if (bytes[j] == '\n' || (bytes[j] == '\r' && loneCr_ == LoneCr::EndsLine)) {
        ended = true;
        ++j;
        break;
      }
    }
    head.append(bytes, from, j - from);
    ended = ended || head.size() >= wanted;
  }
  return start.offset + offsetInLine(head, position.character, encoding, loneCr_);
}

void ChunkedText::replace(std::size_t from, std::size_t to, std::string_view with) {
  // Offsets past the end are cut to it, and a `to` before `from` becomes an insertion at `from`.
  from = std::min(from, size_);
  to = std::min(std::max(from, to), size_);
  std::size_t i = 0, offset = 0;
  // With two chunks of 2048 bytes, an insertion at 2048 goes to the front of the second. The
  // search for `to` uses < instead, so a range ending at 4096 stops in that chunk.
  while (i + 1 < chunks_.size() && offset + chunks_[i].bytes.size() <= from)
    offset += chunks_[i++].bytes.size();
  std::size_t j = i, jOffset = offset;
  while (j + 1 < chunks_.size() && jOffset + chunks_[j].bytes.size() < to)
    jOffset += chunks_[j++].bytes.size();
  std::string& first = chunks_[i].bytes;
  if (i == j) {
    first.replace(from - offset, to - from, with.data(), with.size());
  } else {
    // Chunk i takes the new text and what is left of chunk j after the range; then chunks i + 1 to
    // j go.
    first.replace(from - offset, std::string::npos, with.data(), with.size());
    first.append(chunks_[j].bytes, to - jOffset, std::string::npos);
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                  chunks_.begin() + static_cast<std::ptrdiff_t>(j + 1));
  }
  size_ = size_ - (to - from) + with.size();
  reshape(i);
}

// Must follow each edit, as it renews the line end count of chunk i, the only chunk whose bytes
// changed.
void ChunkedText::reshape(std::size_t i) {
  Chunk& chunk = chunks_[i];
  if (chunk.bytes.empty() && chunks_.size() > 1) {
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  if (chunk.bytes.size() <= MOST_CHUNK_BYTES) {
    count(chunk);
    return;
  }
  // The pieces are made apart because `chunk` refers into chunks_, which the insertion may move. A
  // chunk of 9000 bytes gives four pieces of 2048 and one of 808.
  std::vector<Chunk> pieces;
  for (std::size_t at = 0; at < chunk.bytes.size(); at += CHUNK_BYTES) {
    Chunk& piece = pieces.emplace_back();
    piece.bytes.assign(chunk.bytes, at, CHUNK_BYTES);
    count(piece);
  }
  chunks_[i] = std::move(pieces.front());
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                 std::make_move_iterator(pieces.begin() + 1),
                 std::make_move_iterator(pieces.end()));
}

std::string ChunkedText::joined() const {
  std::string text;
  text.reserve(size_);
  for (const Chunk& chunk : chunks_) text += chunk.bytes;
  return text;
}

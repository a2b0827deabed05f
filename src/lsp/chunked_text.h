// A document's text in chunks of a few KiB, while the many edits of one change are made: an
// edit moves only its chunk's bytes, and a line is found by the line ends each chunk counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/text_document.h"

class ChunkedText {
 public:
  ChunkedText(std::string_view text, LoneCr loneCr);

  // As TextDocument's, on the text as the edits so far left it.
  std::size_t offsetOf(Position position, PositionEncoding encoding) const;
  void replace(std::size_t from, std::size_t to, std::string_view with);
  // The whole text, in one string.
  std::string joined() const;

 private:
  struct Chunk {
    std::string bytes;   // never empty, unless it is the only chunk
    std::size_t ends{};  // its LFs, and CRs that end lines, a last CR counted as one
  };
  // An offset, and the chunk and the byte in it where it stands.
  struct Place {
    std::size_t offset = 0, chunk = 0, at = 0;
  };
  void count(Chunk& chunk) const;
  // Whether the line end counted at the last byte of chunk `i` is only the CR of a CR LF.
  bool crBeforeNextLf(std::size_t i) const;
  // Where line `line` starts; its offset is npos past the last line.
  Place lineStart(std::size_t line) const;
  // Chunk `i` cut into chunks of CHUNK_BYTES, or taken out when empty.
  void reshape(std::size_t i);

  LoneCr loneCr_;
  std::vector<Chunk> chunks_;
  std::size_t size_ = 0;
};

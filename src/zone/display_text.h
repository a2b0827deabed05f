// Zone texts made fit for people and tools: the file's bytes as UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

// What becomes of a control byte (below 0x20, DEL, and the C1 controls 0x80 to 0x9F) and of the
// bidirectional controls (U+202A to U+202E, U+2066 to U+2069), which would reorder the text
// around them as shown, as compilers warn of them in source.
enum class Controls {
  Drop,    // left out: for pictures and labels
  Escape,  // written as \t, \r, \n, \xHH or \u202E: for messages, where a stray byte must show
};

// Valid UTF-8 stays as it is; every other byte above 127 is read as Latin-1. The zone file
// names no character set, and real exports hold both.
std::string displayText(std::string_view bytes, Controls controls = Controls::Drop);

// The same, written to `out` a piece at a time: a text of any size is never held again whole.
void writeDisplayText(std::ostream& out, std::string_view bytes, Controls controls);

// The bytes themselves: ASCII as it is, control bytes as with Controls::Escape, and every byte
// above 127 as \xHH; for two texts that show the same letters from other bytes, as a Latin-1
// 'é' (E9) and a UTF-8 one (C3 A9) do.
std::string escapedBytes(std::string_view bytes);

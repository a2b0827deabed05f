// One line of console input, typed with line editing and this run's history at a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text_reader.h"

// Reads one line from `input` as TextReader::readLine() does: appends it, without its LF, to
// `*line` (unless null), adds its length to `length`, and returns false when the input ended
// (or a read failed) before the line did. When `input` is standard input and both standard
// input and standard output are terminals (POSIX), the line is first typed in a LineEditor:
// what it then reads is the line entered, byte for byte, as a pipe would have given it. The
// terminal's settings are put back before it returns, and whenever a signal ends or stops the
// program; the line is shown again when the program is continued or the terminal's size
// changes. Elsewhere, on Windows, whose console edits lines itself, and in the web page,
// whose console does too, the line is read as it comes.
// A line longer than `most` bytes keeps its first `most`: `cut` is called once that is known,
// and the rest of the line is read and dropped, as TextReader::readLineKeeping() does.
bool readEditedLine(TextReader& input, std::string* line, int64_t& length, std::size_t most,
                    void (*cut)());

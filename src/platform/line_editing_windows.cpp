// Console lines on Windows: the console edits them itself, with its own history.
#include "platform/line_editing.h"

bool readEditedLine(TextReader& input, std::string* line, int64_t& length, std::size_t most,
                    void (*cut)()) {
  return input.readLineKeeping(line, length, most, cut);
}

// Console lines on Windows: the console edits them itself, with its own history.
#include "platform/line_editing.h"

bool readEditedLine(TextReader& input, std::string* line, int64_t& length) {
  return input.readLine(line, length);
}

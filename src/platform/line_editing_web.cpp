// Console lines in a web page: the page's console takes a whole line, edited in its own box.
#include "platform/line_editing.h"

bool readEditedLine(TextReader& input, std::string* line, int64_t& length, std::size_t most,
                    void (*cut)()) {
  return input.readLineKeeping(line, length, most, cut);
}

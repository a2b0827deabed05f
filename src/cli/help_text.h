// The lists of a --help text, kept within HELP_WIDTH columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The widest a line of --help may be: an 80-column terminal shows it without wrapping.
constexpr std::size_t HELP_WIDTH = 79;

// One entry of a list: two blanks and `term`, blanks up to `column`, then `text`, whose words
// go on in lines indented by two more columns wherever a line would pass HELP_WIDTH. A term
// that reaches `column` gets its text on the next line. Ends in '\n'.
std::string helpEntry(std::string_view term, std::string_view text, std::size_t column);

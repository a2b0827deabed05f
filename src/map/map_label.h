// Room names and other zone texts fitted to the box or the tooltip a map shows them in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

extern const std::string ELLIPSIS;  // "…"

// The width of UTF-8 text in pixels at font size `size`: Helvetica's widths, with room for
// somewhat wider fonts.
int textWidth(std::string_view text, int size);

// The longest start of `text` that fits `width` with an ellipsis after it, or all of it.
std::string cutToFit(std::string_view text, int width, int size);

// A zone text for a tooltip or a box: no more than `width` pixels of it at 12 pixels, cut with
// an ellipsis, however long it is in the file.
std::string shortText(std::string_view bytes, int width = 2400);

// A zone text without the colour codes that games put in names: `&5…&0`, `{R…{x`, `@r…@n`, a
// tab or `\t` before a letter, and ANSI escapes (ESC [ … m); `&&`, `{{` and `@@` are the
// characters themselves, and an & between two capitals ("R&D") is kept.
std::string withoutColourCodes(std::string_view text);

// A name wrapped on up to `maxLines` lines of `width`, broken between words (a word longer than a
// line where it runs out), the last line cut with an ellipsis if the name goes on.
std::vector<std::string> nameLines(std::string_view name, int width, int size, int maxLines);

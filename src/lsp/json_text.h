// The client's JSON text as it comes, before the JSON library parses it: a lone surrogate
// escape ("\ud800"), which JavaScript's JSON.stringify writes for a lone surrogate and the
// library refuses, is taken as U+FFFD, as an editor decoding that text shows it.
#pragma once

#include <string>
#include <string_view>

// Gives back true, and `replaced` as `body` with each surrogate escape that is not half of a
// pair (\uD800 to \uDBFF followed by \uDC00 to \uDFFF) written as \uFFFD; false, and
// `replaced` untouched, when `body` has none. Only escapes inside strings are read as such;
// the text keeps its length and everything else in it.
bool replaceLoneSurrogates(std::string_view body, std::string& replaced);

// Names a mistyped word probably meant: for keys of a zone file and for warning names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one of `names` that `typed` probably meant, or an empty string: the same name in another
// case or with blanks around it, or the nearest within two edits (insertions, deletions,
// substitutions, swaps of neighbours), and fewer edits than half its length.
std::string closestName(std::string_view typed, const std::vector<std::string_view>& names);

// Names a mistyped word probably meant: for keys of a zone file and for warning names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one of `names` that `typed` probably meant, or an empty string: the same name in another
// case or with blanks around it; else the nearest within two edits (insertions, deletions,
// substitutions, swaps of neighbours) and fewer edits than half its length, when no other is
// as near; else the one name that starts with `typed`, of three characters or more.
std::string closestName(std::string_view typed, const std::vector<std::string_view>& names);

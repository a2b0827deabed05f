// Pieces of text that zonecheck's findings share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Zone text in a message: UTF-8, with a stray control byte shown as an escape.
std::string shown(std::string_view text);
// The same between single quotes: 'North '.
std::string quoted(std::string_view text);

// "1 line", "3 lines".
std::string counted(int64_t count, const std::string& what);

// Numbers in short ranges, for rooms and lines: {4, 5, 6, 7, 30} is "4–7, 30", {4, 5} is "4, 5".
// `numbers` is in increasing order.
std::string shortRanges(const std::vector<int64_t>& numbers);

// `text` without the CRs at its end.
std::string_view withoutTrailingCr(std::string_view text);

// Pieces of text that zonecheck's findings share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zone/room_table.h"
#include "zone/zone_format.h"

// Zone text in a message: UTF-8, with a stray control byte shown as an escape.
std::string shown(std::string_view text);
// The same between single quotes: 'North '.
std::string singleQuoted(std::string_view text);

// The one of two words that agrees with `count`: agreeing(1, "lies", "lie") is "lies",
// agreeing(3, "room ", "rooms ") is "rooms ".
std::string agreeing(int64_t count, std::string_view one, std::string_view many);
// "1 line", "3 lines"; with `one`, that in place of the 1: counted(1, "CR", "a") is "a CR",
// counted(1, "line", "") is "line", counted(2, "line", "") is "2 lines".
std::string counted(int64_t count, std::string_view what, std::string_view one = "1");

// "room 12".
std::string roomName(int64_t room);
// "room 3", "rooms 4–17, 30": `numbers` in increasing order.
std::string roomsNamed(const std::vector<int64_t>& numbers);

// Numbers in short ranges, for rooms and lines: {4, 5, 6, 7, 30} is "4–7, 30", {4, 5} is "4, 5".
// `numbers` is in increasing order.
std::string shortRanges(const std::vector<int64_t>& numbers);

// `text` without the CRs at its end.
std::string_view withoutTrailingCr(std::string_view text);

// The room table's and the zone file's limits in words, as the findings and the map name them.
#pragma once

#include <string>

// "0 to 199": the room numbers that the table has a slot for.
extern const std::string TABLE_ROOMS;
// "outside 0 to 199": the room numbers that the table has no slot for.
extern const std::string OUTSIDE_TABLE;
// "line 1000": the last line the emulator reads.
extern const std::string LAST_LINE_READ;

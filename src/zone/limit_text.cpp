// The room table's and the zone file's limits in words.
#include "zone/limit_text.h"

#include "zone/room_table.h"
#include "zone/zone_format.h"

const std::string TABLE_ROOMS = "0 to " + std::to_string(MAX_ROOMS - 1);
const std::string OUTSIDE_TABLE = "outside " + TABLE_ROOMS;
const std::string LAST_LINE_READ = "line " + std::to_string(MAX_ZONE_LINES);

// One reader for each family of area files: each takes the text of one file (made by
// areaTextOf()) and gives its rooms, or the first error, at its line.
#pragma once

#include <string_view>

#include "import/area.h"

// CircleMUD, tbaMUD and their heirs: a .wld file of #vnum records up to '$'.
AreaRooms readWldRooms(std::string_view text);
// ROM and Merc: the #ROOMS sections of an .are file, each up to #0.
AreaRooms readRomRooms(std::string_view text);
// Smaug: the classic #ROOMS sections, and the keyword form's #ROOM ... #ENDROOM records.
AreaRooms readSmaugRooms(std::string_view text);

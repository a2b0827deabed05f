// The checks of the file as a whole: its encoding, its last line, its length, its zone number,
// and the lines it holds for rooms that the table has no slot for.
#pragma once

#include "zonecheck/check_context.h"

// One error for each room whose lines the emulator passes over, however many they are: rooms
// outside 0 to 199, and rooms at or past the file's line count.
void checkRoomsOutsideTable(CheckContext& context);
// The lines past the emulator's limit, and the rooms they would have defined: those cut in half
// by it, and those defined only there. Marks both in the context, for the exits' checks.
void checkLineLimit(CheckContext& context);
// A last line without its line end, which the emulator never reads.
void checkUnterminatedLine(CheckContext& context);
// A zone without a ZoneNumber line that the emulator reads, or one meant.
void checkZoneNumberPresent(CheckContext& context);
// A file saved as UTF-16: its one finding replaces all the others, which only follow from it.
void checkUtf16(CheckContext& context);

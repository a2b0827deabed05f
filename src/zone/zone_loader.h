// The zone loader: reads a zone file into the room table and reports what it found.
#pragma once

// Reads the zone file `path` twice (once to count, once to keep its lines), applies its lines
// to `rooms` and `zoneNumber`, prints the statistics, a diagnostic for every line it does not
// understand and a report, then pauses for a key press. Expects resetRooms() just before.
void loadZone(const char* path);

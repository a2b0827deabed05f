// Whether the emulator's two passes and zonecheck's one pass read the same zone file alike:
// zonecheck judges a file by what the emulator would load, so the two readers must never drift.
#pragma once

#include <string>

// Reads `bytes` both ways, as a file holding them is read, and gives back the first
// difference in words: the counts, or the first line that differs; empty when they agree.
// The one pass reads the lines past MAX_ZONE_LINES too; only the first ones are compared.
std::string readersDisagree(const std::string& bytes);

// Area files in zonecheck: the import's findings as diagnostics, and an area file checked as the
// zone it imports to, with every finding at the area line its field came from.
#pragma once

#include <string>
#include <vector>

#include "import/area_import.h"
#include "zonecheck/check_files.h"
#include "zonecheck/diagnostic.h"

// The check that reports `issue`.
Check checkOfImportIssue(ImportIssue issue);

// The import's findings on file `file` as diagnostics, in line order.
std::vector<Diagnostic> importDiagnostics(const AreaImport& import, int file);

// The import's failure as "town.wld:12: error: MESSAGE" and its line end.
std::string importFailure(const AreaImport& import);

// Whether the file `path` is an area file rather than a zone file, by its name or its first
// bytes; standard input ("-") is read as a zone file.
bool isAreaFile(const std::string& path);

// Moves the diagnostics of a zone imported from an area to the area's lines: each line of
// `part` stands for the area line it came from.
void placeOnAreaLines(std::vector<Diagnostic>& diagnostics, const ZonePart& part);

// Imports the area file `file.path` and checks the zone it gives: the import's findings first,
// then the zone's at the area's lines. A file that cannot be read or imported leaves readError
// set, and `problem` the import's error.
void checkAreaFile(CheckedFile& file);

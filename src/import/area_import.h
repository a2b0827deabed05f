// Turning the rooms of area files into a zone file: numbering the rooms, writing each room's
// lines as the zone format's keys spell them, each line with the area line it came from, and
// saying what does not fit, once and at its line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/area.h"
#include "import/area_format.h"

// What did not fit, each kind with a name of its own in the report.
enum class ImportIssue {
  RoomsDoNotFit,  // more than the 200 rooms of a zone, or numbers outside 0 to 199: an error
  OutsideExit,    // an exit to a room that is not imported
  DroppedExit,    // a diagonal or "somewhere" exit
  PassedOver,     // extra descriptions, flags, exit look texts, programs
  Renumbered,     // rooms numbered otherwise than vnum minus a base
  LineLimit,      // a zone past the 1000 lines the emulator reads
  SplitExit,      // an exit between two zones of a split area
};

struct ImportNote {
  Origin at;
  std::string message;
};

struct ImportFinding {
  ImportIssue issue;
  Origin at;
  std::string message;
  std::vector<ImportNote> notes;
};

// One area file to import: its name as the findings give it, and its bytes.
struct AreaSource {
  std::string name;
  std::string bytes;
};

enum class Numbering { Auto, Offset, Index };

struct ImportSettings {
  bool formatGiven = false;  // --from: every file is of `format`
  AreaFormat format = AreaFormat::Wld;
  Numbering numbering = Numbering::Auto;
  bool baseGiven = false;  // --base
  int32_t base = 0;
  bool sectorNumbers = false;       // the sector's number, not its shared name
  bool keepOutside = false;         // an exit out of the area keeps its vnum
  bool split = false;               // a zone for every 200 rooms
  int32_t descriptionLines = -1;    // the most lines of each description, -1 for all
  std::string output = "zone.txt";  // the zone file, whose name the split parts are named after
};

// One zone file as written, with the area line of each of its lines.
struct ZonePart {
  std::string name;  // the file it goes to: the output, or a split part's
  std::string text;
  std::vector<Origin> origins;
  int rooms = 0, exits = 0, doors = 0;
};

struct AreaImport {
  std::vector<std::string> files;  // the names of the area files, as Origin::file indexes them
  // The reading that failed: its file (-1 when none did) and error.
  int errorFile = -1;
  AreaError error;
  std::vector<ImportFinding> findings;  // in file and line order
  std::vector<ZonePart> parts;          // one zone, or one per 200 rooms with `split`
  int32_t zoneNumber = 0;

  bool ok() const { return errorFile < 0; }
  // Whether a finding is an error, which leaves the zone unfit to write.
  bool failed() const;
};

// Reads the area files and makes their rooms one zone (or, split, several).
AreaImport importAreas(const std::vector<AreaSource>& sources, const ImportSettings& settings);

// "town-2.txt" for part 2 of the output "town.txt".
std::string splitFileName(const std::string& output, int part);

// The rooms of an area file as its reader gives them: each room's fields, every one with the
// line it came from, whatever the format; and what the reading passed over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The line of an area file a field came from: the file's index among those imported, and its
// line, counted from 1.
struct Origin {
  int file = 0;
  int64_t line = 0;
};

// The directions an area may name: the six that every family shares, in the zone's order
// (north, east, south, west, up, down), then the diagonals and "somewhere", which a zone cannot
// hold. Their numbers past 5 differ between the families (area_format.h names them).
constexpr int AREA_DIRECTIONS = 11;
constexpr int ZONE_DIRECTIONS = 6;

struct AreaExit {
  int direction = 0;     // the number the file gives, 0 to AREA_DIRECTIONS - 1
  Origin at;             // its D line, or #EXIT
  std::string keywords;  // the door's keywords as written; may be empty
  Origin keywordsAt;
  int32_t flags = 0;       // the door flag (CircleMUD, ROM, Merc: 0, 1, 2; Smaug: bits)
  bool door = false;       // the flags make a door, as the family reads them
  int32_t key = -1;        // the key's vnum, -1 for none
  int32_t target = -1;     // the vnum the exit leads to, -1 for none
  Origin numbersAt;        // the line of flags, key and target
  bool described = false;  // it has a look text, which a zone cannot hold
};

struct AreaRoom {
  int32_t vnum = 0;
  Origin at;  // the #vnum line
  std::string name;
  Origin nameAt;
  // The description's lines, without their line ends; line i came from descriptionAt + i.
  std::vector<std::string> description;
  Origin descriptionAt;
  // The sector as the file gives it: a number, or a word in the keyword form.
  int32_t sectorNumber = 0;
  std::string sectorWord;  // empty when the file gives a number
  Origin sectorAt;
  std::vector<AreaExit> exits;
  int32_t zoneField = -1;  // the zone (or area) number of a classic room line, -1 without one
  bool flagged = false;    // its room flags are not 0
};

// What the reading passed over, as a zone file holds none of it.
struct PassedOver {
  int extraDescriptions = 0;
  int flaggedRooms = 0;
  int exitDescriptions = 0;
  int programs = 0;  // room programs, resets and other records inside rooms
};

// The error that stopped a reading: its line and what was expected there.
struct AreaError {
  int64_t line = 0;  // 0 when there is no error
  std::string message;
};

struct AreaRooms {
  std::vector<AreaRoom> rooms;  // in file order
  PassedOver passedOver;
  AreaError error;
  bool ok() const { return error.line == 0; }
};

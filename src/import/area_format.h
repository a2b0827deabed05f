// The families of area files: each one's name on the command line, its reader, the names of
// its sectors and of its directions past the six, and the telling of a file's family from its
// content.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "import/area.h"

enum class AreaFormat { Wld, Rom, Smaug };

struct AreaFormatInfo {
  AreaFormat format;
  std::string_view option;                   // --from=wld
  std::string_view family;                   // for messages: "a CircleMUD world file"
  AreaRooms (*read)(std::string_view text);  // text made by areaTextOf()
  // The sectors' names by number, from 0; the numbers past them keep their number.
  const std::string_view* sectors;
  int sectorCount;
  // The names of directions 6 to 10, "" where the family has none.
  std::string_view farDirections[AREA_DIRECTIONS - ZONE_DIRECTIONS];
};

const AreaFormatInfo& areaFormatInfo(AreaFormat format);
// The family that --from names ("wld", "rom", "smaug"), or null.
const AreaFormatInfo* findAreaFormat(std::string_view option);
// "wld, rom or smaug", for a usage error.
std::string areaFormatOptions();

// The family of an area file from its text (made by areaTextOf()), its name's extension only
// deciding what the text leaves open; false when it is no area file of a known kind.
bool detectAreaFormat(std::string_view text, std::string_view path, AreaFormat& format);
// Whether a file named `path` holding `text` is an area file rather than a zone file: its
// extension is .wld or .are, or its first line that is not blank begins a room ("#3001") or
// an area's section ("#AREA", "#ROOMS", ...).
bool looksLikeAreaFile(std::string_view text, std::string_view path);

// The shared name of the sector `number` of `format` ("Forest", "Deep water"), or the number.
std::string sectorName(AreaFormat format, int32_t number);
// The shared name of a sector given as a word ("forest", "water_noswim"): one of the same
// names, or the word with a capital and blanks for '_'.
std::string sectorNameOfWord(std::string_view word);
// The name of direction `direction` (0 to 10) in `format`: "north", ..., "northeast".
std::string_view directionName(AreaFormat format, int direction);

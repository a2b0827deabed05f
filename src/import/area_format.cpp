// The families of area files, and telling them apart.
#include "import/area_format.h"

#include <iterator>

#include "import/readers.h"
#include "zone/ascii_case.h"
#include "zone/text_to_int.h"

namespace {

// The names that every zone shares, so that the map colours the same terrain alike.
constexpr std::string_view INSIDE = "Inside", CITY = "City", FIELD = "Field", FOREST = "Forest",
                           HILLS = "Hills", MOUNTAIN = "Mountain", WATER = "Water",
                           DEEP_WATER = "Deep water", AIR = "Air", UNDERWATER = "Underwater",
                           DESERT = "Desert";

// CircleMUD and tbaMUD: 6 and 7 are water one can swim and water that needs a boat, 8 flying.
constexpr std::string_view CIRCLE_SECTORS[] = {INSIDE,   CITY,  FIELD,      FOREST, HILLS,
                                               MOUNTAIN, WATER, DEEP_WATER, AIR,    UNDERWATER};
// ROM and Merc: 8 is unused in ROM and underwater in Merc's other heirs.
constexpr std::string_view ROM_SECTORS[] = {INSIDE, CITY,       FIELD,      FOREST, HILLS, MOUNTAIN,
                                            WATER,  DEEP_WATER, UNDERWATER, AIR,    DESERT};
// Smaug: ROM's, then its own.
constexpr std::string_view SMAUG_SECTORS[] = {
    INSIDE,     CITY, FIELD,  FOREST,    HILLS,         MOUNTAIN,      WATER,  DEEP_WATER,
    UNDERWATER, AIR,  DESERT, "Unknown", "Ocean floor", "Underground", "Lava", "Swamp"};

// Smaug's words for its sectors, as its keyword form writes them.
struct SectorWord {
  // `word` is in lower case, as sectorNameOfWord() lowers its argument before comparing.
  std::string_view word, name;
};
// Words missing here still get a name from the general rule in sectorNameOfWord(): "lava" becomes
// "Lava". An entry is needed where that rule would miss the shared name, as with "water_swim",
// which would come out as "Water swim".
constexpr SectorWord SECTOR_WORDS[] = {
    {"inside", INSIDE},
    {"city", CITY},
    {"field", FIELD},
    {"forest", FOREST},
    {"hills", HILLS},
    {"mountain", MOUNTAIN},
    {"water_swim", WATER},
    {"water_noswim", DEEP_WATER},
    {"underwater", UNDERWATER},
    {"air", AIR},
    {"desert", DESERT},
    {"dunno", "Unknown"},
    {"oceanfloor", "Ocean floor"},
    {"underground", "Underground"},
};

// The entries stand in the order of the AreaFormat enumerators, because areaFormatInfo() uses the
// enumerator as the index. A new family needs its enumerator and its entry at the same position.
// Direction 6 is northwest in the first family and northeast in the other two.
constexpr AreaFormatInfo FORMATS[] = {
    {AreaFormat::Wld,
     "wld",
     "a CircleMUD world file",
     readWldRooms,
     CIRCLE_SECTORS,
     static_cast<int>(std::size(CIRCLE_SECTORS)),
     {"northwest", "northeast", "southeast", "southwest", ""}},
    {AreaFormat::Rom,
     "rom",
     "a ROM or Merc area file",
     readRomRooms,
     ROM_SECTORS,
     static_cast<int>(std::size(ROM_SECTORS)),
     {"northeast", "northwest", "southeast", "southwest", "somewhere"}},
    {AreaFormat::Smaug,
     "smaug",
     "a Smaug area file",
     readSmaugRooms,
     SMAUG_SECTORS,
     static_cast<int>(std::size(SMAUG_SECTORS)),
     {"northeast", "northwest", "southeast", "southwest", "somewhere"}},
};

constexpr std::string_view ZONE_DIRECTION_NAMES[ZONE_DIRECTIONS] = {"north", "east", "south",
                                                                    "west",  "up",   "down"};

// The sections an area file may begin with, and those that only Smaug writes.
constexpr std::string_view SECTIONS[] = {"#AREA",  "#AREADATA", "#ROOMS",   "#VERSION",
                                         "#HELPS", "#MOBILES",  "#OBJECTS", "#RESETS",
                                         "#SHOPS", "#SPECIALS", "#AUTHOR",  "#ROOM"};
// One of these at the start of any line makes detectAreaFormat() choose Smaug, whatever the first
// section is.
constexpr std::string_view SMAUG_SECTIONS[] = {"#VERSION",  "#AUTHOR",  "#RANGES",
                                               "#ECONOMY",  "#CLIMATE", "#FLAGS",
                                               "#RESETMSG", "#ROOM",    "#NEIGHBOR"};

// Only `text` is lowered, so `end` must be given in lower case. The size test comes first because
// the subtraction would wrap around for a text shorter than `end`.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && asciiLowered(text.substr(text.size() - end.size())) == end;
}

// The first word of each line, up to `limit` lines, for `found`.
template <typename Found>
void forEachLineStart(std::string_view text, Found&& found) {
  // `found` returns true to stop the walk. A line that is empty or begins with a blank or TAB
  // gives an empty word, and a last line without LF is still handed over. An LF at the very end of
  // the text adds no further line.
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    const std::size_t end = line.find_first_of(" \t");
    if (found(line.substr(0, end))) return;
    if (lf == std::string_view::npos) return;
    text.remove_prefix(lf + 1);
  }
}

// The comparison is exact, capitals included: "#ROOMS" matches, "#rooms" and "#ROOMS2" do not.
bool isSection(std::string_view word) {
  for (const std::string_view section : SECTIONS)
    if (word == section) return true;
  return false;
}

// The first word of the first line that is not blank.
std::string_view firstWordOf(std::string_view text) {
  // Each word overwrites the one before until one is not empty, so a text with none gives back an
  // empty view. An indented line counts as blank here, its first word being empty.
  std::string_view first;
  forEachLineStart(text, [&](std::string_view word) {
    first = word;
    return !word.empty();
  });
  return first;
}

// The size is tested before word[1] is read. "#3001" begins a room; "#" and "#ROOMS" do not.
bool beginsRoom(std::string_view word) {
  return word.size() > 1 && word[0] == '#' && isDecimalDigit(word[1]);
}

}  // namespace

const AreaFormatInfo& areaFormatInfo(AreaFormat format) {
  return FORMATS[static_cast<int>(format)];
}

// The match is exact, and the pointer stays valid for the whole run, as it points into the
// constant table.
const AreaFormatInfo* findAreaFormat(std::string_view option) {
  for (const AreaFormatInfo& info : FORMATS)
    if (info.option == option) return &info;
  return nullptr;
}

std::string areaFormatOptions() {
  std::string text;
  for (std::size_t i = 0; i < std::size(FORMATS); ++i) {
    // With three entries, the second is preceded by ", " and the last by " or ".
    if (i > 0) text += i + 1 == std::size(FORMATS) ? " or " : ", ";
    text += FORMATS[i].option;
  }
  return text;
}

// `format` is written only when the result is true. The first word is judged before any section is
// looked for, so a world file stays one even if a line of a room's description begins with
// "#ROOMS".
bool detectAreaFormat(std::string_view text, std::string_view path, AreaFormat& format) {
  const std::string_view first = firstWordOf(text);
  if (beginsRoom(first) || first == "$" || first == "$~") {
    format = AreaFormat::Wld;
    return true;
  }
  bool rooms = false, smaug = false;
  // The walk never stops early, because a section that tells Smaug may come after #ROOMS.
  forEachLineStart(text, [&](std::string_view word) {
    for (const std::string_view section : SMAUG_SECTIONS) smaug = smaug || word == section;
    rooms = rooms || word == "#ROOMS";
    return false;
  });
  if (smaug || rooms || isSection(first)) {
    // "#AREA" with "#ROOMS" gives Rom, and a "#VERSION" line added anywhere gives Smaug. Rom is
    // thus also the answer for a Smaug file without such sections, which readSource() allows for
    // by trying a second reader.
    format = smaug ? AreaFormat::Smaug : AreaFormat::Rom;
    return true;
  }
  // Nothing in the text says: the name may.
  if (endsWith(path, ".wld") && !text.empty()) {
    format = AreaFormat::Wld;
    return true;
  }
  return false;
}

// The extension alone is enough here, while detectAreaFormat() looks at it last and for .wld only.
// A true result therefore does not promise that a family will be found.
bool looksLikeAreaFile(std::string_view text, std::string_view path) {
  if (endsWith(path, ".wld") || endsWith(path, ".are")) return true;
  const std::string_view first = firstWordOf(text);
  return beginsRoom(first) || isSection(first);
}

std::string sectorName(AreaFormat format, int32_t number) {
  const AreaFormatInfo& info = areaFormatInfo(format);
  // The same number may differ between families: 8 is "Air" in Wld and "Underwater" in Rom. A
  // number past the table comes out as digits, so 11 in Rom is "11".
  if (number >= 0 && number < info.sectorCount) return std::string(info.sectors[number]);
  return std::to_string(number);
}

// "WATER_SWIM" is found in the table as "Water"; an unknown "thick_ice" becomes "Thick ice". An
// empty word gives an empty name, and returning it early keeps name[0] below on a real character.
std::string sectorNameOfWord(std::string_view word) {
  const std::string lower = asciiLowered(word);
  for (const SectorWord& known : SECTOR_WORDS)
    if (lower == known.word) return std::string(known.name);
  if (lower.empty()) return "";
  std::string name = lower;
  for (char& c : name)
    if (c == '_') c = ' ';
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::string_view directionName(AreaFormat format, int direction) {
  if (direction >= 0 && direction < ZONE_DIRECTIONS) return ZONE_DIRECTION_NAMES[direction];
  // Directions 6 to 10 index farDirections from 0. Direction 10 is "somewhere" in Rom and Smaug
  // and empty in Wld.
  if (direction < AREA_DIRECTIONS)
    return areaFormatInfo(format).farDirections[direction - ZONE_DIRECTIONS];
  return "";
}

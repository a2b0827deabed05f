// Writing rooms as zone-file lines.
#include "import/zone_writing.h"

#include <string_view>

#include "import/area_text.h"
#include "zone/directions.h"
#include "zone/room_keys.h"
#include "zone/room_table.h"
#include "zone/zone_format.h"

namespace {

// The keys are taken by row number, so the assertion below stops the build if the rows of
// ROOM_KEYS change places.
constexpr std::string_view NAME_KEY = ROOM_KEYS[0].key;
constexpr std::string_view DESCRIPTION_KEY = ROOM_KEYS[1].key;
constexpr std::string_view SECTOR_KEY = ROOM_KEYS[2].key;
static_assert(NAME_KEY == "Name" && DESCRIPTION_KEY == "Description" && SECTOR_KEY == "Sector",
              "the room keys' first rows");

// A zone line without its newline, and the place in the area files it came from. The two travel
// together so that reordering lines cannot part them.
struct Line {
  std::string text;
  Origin at;
};

std::string vnumText(int32_t vnum) { return "#" + std::to_string(vnum); }

// Writes one part. It keeps references to the plan, the settings and the findings, which must
// outlive it, and its exit and door counts add up over its life, so one Writer serves for one
// write().
class Writer {
 public:
  Writer(const PartPlan& plan, const ImportSettings& settings, std::vector<ImportFinding>& found)
      : plan_(plan), settings_(settings), findings_(found) {}

  // Puts the room number straight before the key and a tab after it: room 3 with the key "Name"
  // and the value "Temple" becomes "3Name", a tab and "Temple".
  void add(std::vector<Line>& lines, int32_t room, std::string_view key, std::string_view value,
           Origin at) {
    std::string text = std::to_string(room);
    text.append(key.data(), key.size());
    text.push_back('\t');
    text.append(value.data(), value.size());
    lines.push_back({std::move(text), at});
  }

  // Name, sector, exits and doors of `area` as room `room` into `lines`; its description
  // into `descriptions`.
  void writeRoom(const AreaRoom& area, int32_t room, std::vector<Line>& lines,
                 std::vector<Line>& descriptions) {
    // The name has to be the first line added, because write() takes the front of these lines as
    // the name and places the description after it.
    add(lines, room, NAME_KEY, oneLine(area.name), area.nameAt);
    // A negative setting means every line of the description; 0 writes none.
    const std::size_t most = settings_.descriptionLines < 0
                                 ? area.description.size()
                                 : static_cast<std::size_t>(settings_.descriptionLines);
    for (std::size_t i = 0; i < area.description.size() && i < most; ++i) {
      Origin at = area.descriptionAt;
      at.line += static_cast<int64_t>(i);
      add(descriptions, room, DESCRIPTION_KEY, area.description[i], at);
    }
    const AreaFormat format = plan_.formats[static_cast<std::size_t>(area.at.file)];
    // A sector given as a word comes first. Only a room without one falls to its number, written
    // as it is or turned into a name by the format of the file the room came from.
    const std::string sector = !area.sectorWord.empty()  ? sectorNameOfWord(area.sectorWord)
                               : settings_.sectorNumbers ? std::to_string(area.sectorNumber)
                                                         : sectorName(format, area.sectorNumber);
    add(lines, room, SECTOR_KEY, sector, area.sectorAt);
    for (const AreaExit& exit : area.exits) writeExit(area, format, exit, room, lines);
  }

  void writeExit(const AreaRoom& area, AreaFormat format, const AreaExit& exit, int32_t room,
                 std::vector<Line>& lines) {
    const std::string where =
        std::string(directionName(format, exit.direction)) + " of room " + vnumText(area.vnum);
    // This return also guards the lookup in DIRECTIONS below, which is indexed by the direction.
    if (exit.direction >= ZONE_DIRECTIONS) {
      findings_.push_back({ImportIssue::DroppedExit,
                           exit.at,
                           "exit " + where +
                               " is left out: a zone's exits are north, east, "
                               "south, west, up and down",
                           {}});
      return;
    }
    // Such an exit loses its door lines too, and no finding tells of it.
    if (exit.target < 0) return;  // an exit to nowhere, as the servers read it
    // Stays NO_EXIT unless the target is in this part or keepOutside keeps its vnum. The exit line
    // and its door are written either way.
    int32_t target = NO_EXIT;
    const auto place = plan_.places->find(exit.target);
    if (place == plan_.places->end()) {
      target = settings_.keepOutside ? exit.target : NO_EXIT;
      findings_.push_back({ImportIssue::OutsideExit,
                           exit.at,
                           "exit " + where + " leads to room " + vnumText(exit.target) +
                               ", which is not among the rooms imported; it is written as " +
                               std::to_string(target) +
                               (settings_.keepOutside ? "" : " (--keep-outside keeps the vnum)"),
                           {}});
    } else if (place->second.part != plan_.part) {
      // Parts count from 0 but the file names from 1, so part 0 is named with 1.
      findings_.push_back({ImportIssue::SplitExit,
                           exit.at,
                           "exit " + where + " leads to room " + vnumText(exit.target) +
                               ", which is room " + std::to_string(place->second.room) + " of " +
                               splitFileName(settings_.output, place->second.part + 1) +
                               "; it is written as -1",
                           {}});
    } else {
      target = place->second.room;
    }
    const DirectionInfo& direction = DIRECTIONS[exit.direction];
    add(lines, room, direction.exitKey, std::to_string(target), exit.at);
    // Only exits that lead somewhere are counted, whereas a door is counted even when its exit is
    // written as NO_EXIT.
    if (target != NO_EXIT) ++exits_;
    if (!exit.door) return;
    ++doors_;
    add(lines, room, direction.doorExistsKey, DOOR_FLAG_VALUE, exit.numbersAt);
    const std::string name = firstWord(exit.keywords);
    // Without a keyword the name line is left out, but the door's other lines are still written.
    if (!name.empty()) add(lines, room, direction.doorNameKey, name, exit.keywordsAt);
    // The servers take 0 and -1 alike for a door without a key.
    add(lines, room, direction.keyKey, std::to_string(exit.key > 0 ? exit.key : NO_EXIT),
        exit.numbersAt);
  }

  // Builds two orders side by side, since the number of lines is known only at the end: `all` has
  // each description after its room's name, while `lines` and `descriptions` keep the descriptions
  // apart.
  ZonePart write() {
    std::vector<Line> lines, descriptions;
    const Origin first = plan_.rooms.empty() ? Origin{} : plan_.rooms.front()->at;
    lines.push_back(
        {std::string(ZONE_NUMBER_KEY) + "\t" + std::to_string(plan_.zoneNumber), first});
    std::vector<Line> all = lines;
    for (const AreaRoom* room : plan_.rooms) {
      // Every room of the plan must be in `places`, as at() throws for a vnum it does not hold.
      const int32_t number = plan_.places->at(room->vnum).room;
      std::vector<Line> own;
      std::vector<Line> described;
      writeRoom(*room, number, own, described);
      // The zone's own order: the name, the description, then the rest.
      all.push_back(own.front());
      all.insert(all.end(), described.begin(), described.end());
      // The name went in before the description, so the rest starts at the second line.
      all.insert(all.end(), own.begin() + 1, own.end());
      lines.insert(lines.end(), own.begin(), own.end());
      descriptions.insert(descriptions.end(), described.begin(), described.end());
    }
    ZonePart part;
    // With a limit of 1000, a zone of 1200 lines of which 700 are not description is reordered:
    // those 700 come first and 300 description lines still fall within the limit. The finding's
    // place is the first line past the limit in the usual order.
    if (all.size() > static_cast<std::size_t>(MAX_ZONE_LINES)) {
      // Past the emulator's last line only description text is lost.
      const Origin at = all[static_cast<std::size_t>(MAX_ZONE_LINES)].at;
      const bool fits = lines.size() <= static_cast<std::size_t>(MAX_ZONE_LINES);
      findings_.push_back(
          {ImportIssue::LineLimit,
           at,
           "the zone takes " + std::to_string(all.size()) + " lines, past the " +
               std::to_string(MAX_ZONE_LINES) + " the emulator reads; " +
               (fits ? "every room's name, sector, exits and doors come first, so that only "
                       "description text is cut"
                     : "even without descriptions it takes " + std::to_string(lines.size()) +
                           ", so rooms are cut; --split makes smaller zones") +
               " (--description-lines=N keeps N lines of each description)",
           {}});
      // Nothing is removed here: the text still holds every line, and only their order decides
      // which ones lie past the limit.
      lines.insert(lines.end(), descriptions.begin(), descriptions.end());
      all = std::move(lines);
    }
    for (const Line& line : all) {
      part.text += line.text;
      part.text.push_back('\n');
      // One origin for each line of the text, in the same order, so a line's index finds its
      // origin.
      part.origins.push_back(line.at);
    }
    part.rooms = static_cast<int>(plan_.rooms.size());
    part.exits = exits_;
    part.doors = doors_;
    return part;
  }

 private:
  const PartPlan& plan_;
  const ImportSettings& settings_;
  std::vector<ImportFinding>& findings_;
  int exits_ = 0, doors_ = 0;
};

}  // namespace

ZonePart writeZonePart(const PartPlan& plan, const ImportSettings& settings,
                       std::vector<ImportFinding>& findings) {
  return Writer(plan, settings, findings).write();
}

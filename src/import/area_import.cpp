// Turning the rooms of area files into zone files: reading each file, numbering the rooms, and
// the findings on what does not fit.
#include "import/area_import.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "import/area_text.h"
#include "import/zone_writing.h"
#include "zone/room_table.h"

namespace {

// Divides a vnum into zone and room: #3042 belongs to zone 30, whose rooms count from vnum 3000.
constexpr int32_t ROOMS_PER_HUNDRED = 100;

std::string vnumText(int32_t vnum) { return "#" + std::to_string(vnum); }

// The plural is an "s" at the very end, so `what` must be a phrase that forms it that way: "extra
// description" does, "room program or reset" does not.
std::string counted(int64_t count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Reads one file's rooms into `rooms`; false, with the import's error set, when it fails.
bool readSource(const AreaSource& source, int file, const ImportSettings& settings,
                AreaImport& import, std::vector<AreaRoom>& rooms, AreaFormat& format) {
  // Gives back false so that each check can report and leave in one statement. The import then
  // carries the index of the file and the line at fault.
  const auto fail = [&](int64_t line, std::string message) {
    import.errorFile = file;
    import.error = {line, std::move(message)};
    return false;
  };
  if (source.bytes.empty()) return fail(1, "the file is empty: there are no rooms to import");
  if (const std::size_t nul = source.bytes.find('\0'); nul != std::string::npos) {
    const auto line = 1 + std::count(source.bytes.begin(),
                                     source.bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    return fail(line, "a NUL byte: this is a binary file, not an area file");
  }
  const std::string text = areaTextOf(source.bytes);
  // A family given in the settings stands as it is; otherwise detectAreaFormat() overwrites this
  // value or the import fails.
  format = settings.format;
  if (!settings.formatGiven && !detectAreaFormat(text, source.name, format))
    return fail(1,
                "not an area file: expected a CircleMUD world file's #vnum records or an area "
                "file's #ROOMS (--from=" +
                    areaFormatOptions() + " says which)");
  AreaRooms read = areaFormatInfo(format).read(text);
  // The second try is made only for a detected Rom, never against a family the settings name. If
  // Smaug's reader fails too, `read` is left alone and the message below is that of ROM's reader.
  // On success `format` changes along with the rooms, since sector and direction names depend on
  // it.
  if (!read.ok() && !settings.formatGiven && format == AreaFormat::Rom) {
    // A Smaug file without the sections that tell it (#VERSION, #AUTHOR, ...) has room and exit
    // lines that ROM's reading stumbles on.
    AreaRooms smaug = areaFormatInfo(AreaFormat::Smaug).read(text);
    if (smaug.ok()) {
      format = AreaFormat::Smaug;
      read = std::move(smaug);
    }
  }
  if (!read.ok()) return fail(read.error.line, read.error.message);
  // From here on there is at least one room, which the use of front() for the finding's place
  // relies on.
  if (read.rooms.empty())
    return fail(1,
                "no rooms: " + std::string(areaFormatInfo(format).family) + " with no room in it");
  // The counts are gathered into one finding for the whole file, each kind named only when its
  // count is not 0.
  const PassedOver& passed = read.passedOver;
  std::vector<std::string> what;
  if (passed.extraDescriptions > 0)
    what.push_back(counted(passed.extraDescriptions, "extra description"));
  if (passed.flaggedRooms > 0)
    what.push_back("the flags of " + counted(passed.flaggedRooms, "room"));
  if (passed.exitDescriptions > 0)
    what.push_back(counted(passed.exitDescriptions, "exit look text"));
  if (passed.programs > 0)
    what.push_back(passed.programs == 1
                       ? "1 room program or reset"
                       : std::to_string(passed.programs) + " room programs and resets");
  if (!what.empty()) {
    std::string message = "passed over what a zone file cannot hold: ";
    // Three parts read "a, b and c", two read "a and b".
    for (std::size_t i = 0; i < what.size(); ++i)
      message += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
    import.findings.push_back(
        {ImportIssue::PassedOver, {file, read.rooms.front().at.line}, message, {}});
  }
  // The readers get the text alone and cannot know which file it is, so the file's index is put
  // into every origin here. Errors and findings across several files depend on it. The rooms are
  // moved out last, after the finding above has used the first one.
  for (AreaRoom& room : read.rooms) {
    for (Origin* at : {&room.at, &room.nameAt, &room.descriptionAt, &room.sectorAt})
      at->file = file;
    for (AreaExit& exit : room.exits)
      for (Origin* at : {&exit.at, &exit.keywordsAt, &exit.numbersAt}) at->file = file;
    rooms.push_back(std::move(room));
  }
  return true;
}

// "#3001–#3005 are rooms 0–4" notes, one for each run of vnums and rooms that go up together.
std::vector<ImportNote> numberTable(const std::vector<const AreaRoom*>& rooms,
                                    const std::unordered_map<int32_t, RoomPlace>& places) {
  // `rooms` must be in vnum order and `places` must hold each of their vnums, as at() throws for
  // one it lacks.
  std::vector<ImportNote> notes;
  std::size_t i = 0;
  while (i < rooms.size()) {
    std::size_t end = i + 1;
    const RoomPlace first = places.at(rooms[i]->vnum);
    // A run goes on while vnum and room both rise by one within the same zone. Rooms #3001, #3002
    // and #3005 numbered 0, 1 and 2 give two notes: "rooms #3001–#3002 are rooms 0–1" and "room
    // #3005 is room 2".
    while (end < rooms.size() &&
           rooms[end]->vnum == rooms[i]->vnum + static_cast<int32_t>(end - i) &&
           places.at(rooms[end]->vnum).part == first.part &&
           places.at(rooms[end]->vnum).room == first.room + static_cast<int32_t>(end - i))
      ++end;
    const RoomPlace last = places.at(rooms[end - 1]->vnum);
    // Zones are counted from 1 in messages, from 0 in RoomPlace.
    const std::string part = first.part > 0 || places.size() > static_cast<std::size_t>(MAX_ROOMS)
                                 ? " of zone " + std::to_string(first.part + 1)
                                 : "";
    notes.push_back({rooms[i]->at, end - i == 1 ? "room " + vnumText(rooms[i]->vnum) + " is room " +
                                                      std::to_string(first.room) + part
                                                : "rooms " + vnumText(rooms[i]->vnum) + "–" +
                                                      vnumText(rooms[end - 1]->vnum) +
                                                      " are rooms " + std::to_string(first.room) +
                                                      "–" + std::to_string(last.room) + part});
    i = end;
  }
  return notes;
}

}  // namespace

// Only rooms that do not fit count as failure among the findings; renumbering and passed-over
// content do not. A file that could not be read is not seen here, as readSource() records it in
// the import's error.
bool AreaImport::failed() const {
  for (const ImportFinding& finding : findings)
    if (finding.issue == ImportIssue::RoomsDoNotFit) return true;
  return false;
}

std::string splitFileName(const std::string& output, int part) {
  const std::size_t slash = output.find_last_of("/\\");
  const std::size_t dot = output.rfind('.');
  // A dot counts as an extension only after the last slash and not directly behind it. For part 2,
  // "out/zone.txt" gives "out/zone-2.txt", "a.b/zone" gives "a.b/zone-2" and "out/.zone" gives
  // "out/.zone-2".
  const bool extended = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = extended ? output.substr(0, dot) : output;
  return stem + "-" + std::to_string(part) + (extended ? output.substr(dot) : "");
}

AreaImport importAreas(const std::vector<AreaSource>& sources, const ImportSettings& settings) {
  AreaImport import;
  std::vector<AreaRoom> rooms;
  std::vector<AreaFormat> formats;
  // The first file that fails ends the import, with no zone parts written. Its name is already in
  // import.files by then, so errorFile can be looked up there.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    import.files.push_back(sources[i].name);
    AreaFormat format = AreaFormat::Wld;
    if (!readSource(sources[i], static_cast<int>(i), settings, import, rooms, format))
      return import;
    formats.push_back(format);
  }
  if (rooms.empty()) return import;  // no file named
  // The rooms in vnum order; a vnum twice, across files, is the error a server gives.
  std::vector<const AreaRoom*> order;
  // These pointers go into `rooms`, which must not grow or be reordered from here on.
  for (const AreaRoom& room : rooms) order.push_back(&room);
  std::stable_sort(order.begin(), order.end(),
                   [](const AreaRoom* a, const AreaRoom* b) { return a->vnum < b->vnum; });
  // After the sort equal vnums are neighbours, so comparing each room with the one before finds
  // every duplicate.
  for (std::size_t i = 1; i < order.size(); ++i) {
    if (order[i]->vnum != order[i - 1]->vnum) continue;
    // The error goes to the room that comes later in file and line order, and its message points
    // back to the earlier one.
    const AreaRoom* later =
        std::max(order[i], order[i - 1], [](const AreaRoom* a, const AreaRoom* b) {
          return std::tie(a->at.file, a->at.line) < std::tie(b->at.file, b->at.line);
        });
    const AreaRoom* earlier = later == order[i] ? order[i - 1] : order[i];
    import.errorFile = later->at.file;
    import.error = {later->at.line,
                    "room " + vnumText(later->vnum) +
                        " again: " + import.files[static_cast<std::size_t>(earlier->at.file)] +
                        ":" + std::to_string(earlier->at.line) + " has this vnum already"};
    return import;
  }

  const int32_t lowest = order.front()->vnum;
  // Without a given base it is the lowest vnum rounded down to a hundred: #3042 gives 3000, so
  // that room becomes 42.
  const int32_t base = settings.baseGiven ? settings.base : lowest - lowest % ROOMS_PER_HUNDRED;
  const bool offsetFits = std::all_of(order.begin(), order.end(), [&](const AreaRoom* room) {
    // Subtracted in 64 bits, as a vnum and a given base far apart could overflow 32.
    return int64_t{room->vnum} - base >= 0 && int64_t{room->vnum} - base < MAX_ROOMS;
  });
  // The area says its zone's number on every CircleMUD room line; otherwise the hundreds.
  bool agreed = formats.front() == AreaFormat::Wld && order.front()->zoneField >= 0;
  // A single room with another zone number, or with none, ends the agreement.
  for (const AreaRoom* room : order) agreed = agreed && room->zoneField == order.front()->zoneField;
  import.zoneNumber = agreed ? order.front()->zoneField : lowest / ROOMS_PER_HUNDRED;
  // With rooms numbered from the base, the zone follows the base and not the lowest vnum: a given
  // base of 3000 and a lowest room #3120 make zone 30, not 31.
  if (!agreed && offsetFits && settings.numbering != Numbering::Index)
    import.zoneNumber = base / ROOMS_PER_HUNDRED;

  // Shared by the two lambdas below: `plan` fills it and `write` reads it, so each `write` needs
  // its `plan` first. PartPlan only holds a pointer to it.
  std::unordered_map<int32_t, RoomPlace> places;
  const auto plan = [&](bool offset) {
    places.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const auto index = static_cast<int32_t>(i);
      // An offset may fall outside a zone's range; it is kept as it is, so that the finding
      // further down can name the number. In a split, index 250 becomes room 50 of part 1, with
      // 200 rooms to a zone.
      places[order[i]->vnum] =
          offset           ? RoomPlace{0, static_cast<int32_t>(int64_t{order[i]->vnum} - base)}
          : settings.split ? RoomPlace{index / MAX_ROOMS, index % MAX_ROOMS}
                           : RoomPlace{0, index};
    }
  };
  const auto write = [&](std::vector<ImportFinding>& found) {
    std::vector<ZonePart> parts;
    // Rounds up: 400 rooms make 2 parts, 401 make 3.
    const int partCount =
        settings.split ? static_cast<int>((order.size() + MAX_ROOMS - 1) / MAX_ROOMS) : 1;
    for (int p = 0; p < partCount; ++p) {
      PartPlan part;
      part.part = p;
      part.places = &places;
      part.formats = formats;
      part.files = &import.files;
      part.zoneNumber = import.zoneNumber;
      for (const AreaRoom* room : order)
        if (places.at(room->vnum).part == p) part.rooms.push_back(room);
      // No two rooms of a part share a number, as their vnums differ, so the order is fully
      // determined without a stable sort.
      std::sort(part.rooms.begin(), part.rooms.end(), [&](const AreaRoom* a, const AreaRoom* b) {
        return places.at(a->vnum).room < places.at(b->vnum).room;
      });
      parts.push_back(writeZonePart(part, settings, found));
      // File names count parts from 1, so part 0 goes to "zone-1.txt" when the output is
      // "zone.txt".
      parts.back().name = settings.split ? splitFileName(settings.output, p + 1) : settings.output;
    }
    return parts;
  };

  // Numbering::Offset is obeyed even when rooms fall outside the zone, which is then reported as a
  // finding. Auto takes the offset only where all rooms fit and nothing is split.
  bool offset = settings.numbering == Numbering::Offset ||
                (settings.numbering == Numbering::Auto && offsetFits && !settings.split);
  std::vector<ImportFinding> found;
  plan(offset);
  import.parts = write(found);
  // Used only if the rooms end up renumbered. The last wording covers Auto with an offset that
  // does not fit; the case of too few lines replaces the text below.
  std::string why = settings.numbering == Numbering::Index ? "as --number=index asks"
                    : settings.split
                        ? "as --split numbers each zone's rooms"
                        : "as vnum − " + std::to_string(base) + " would not fit 0 to 199";
  // A file of N lines addresses rooms below N alone: sparse vnums need numbers of their own.
  int32_t highest = 0;
  for (const auto& [vnum, place] : places) highest = std::max(highest, place.room);
  // The number of lines is known only once the zone has been written, so the offset is tried first
  // and judged by its result.
  const auto lines = static_cast<int64_t>(import.parts.front().origins.size());
  // With 90 lines, room 89 can still be addressed and room 90 cannot.
  const bool pastLines = offset && highest >= lines;
  // Only Auto may fall back to numbers from 0. A requested offset stays and gets a finding
  // instead.
  if (pastLines && settings.numbering == Numbering::Auto) {
    // Adding the base to the room number gives back the vnum, here that of the highest room.
    why = "as the zone's " + std::to_string(lines) + " lines could not address room " +
          std::to_string(highest) + " (" + vnumText(highest + base) + ")";
    offset = false;
    // The first attempt's findings belong to a zone that is being replaced; left in, they would
    // stand beside those of the second.
    found.clear();
    plan(false);
    import.parts = write(found);
  }
  // By now `places` holds the final numbering, whichever way it was reached, so the table matches
  // the zones written.
  if (!offset) {
    import.findings.push_back({ImportIssue::Renumbered, order.front()->at,
                               "rooms are numbered in vnum order from 0, " + why,
                               numberTable(order, places)});
  }
  // Tested first, so an area with too many rooms gets this finding alone of the three. In vnum
  // order the room at index MAX_ROOMS is the first one beyond a zone's capacity.
  if (!settings.split && order.size() > static_cast<std::size_t>(MAX_ROOMS)) {
    import.findings.push_back({ImportIssue::RoomsDoNotFit,
                               order[static_cast<std::size_t>(MAX_ROOMS)]->at,
                               "the area holds " + std::to_string(order.size()) +
                                   " rooms, more than the " + std::to_string(MAX_ROOMS) +
                                   " of a zone; the rooms from here on are lost (--split "
                                   "writes a zone for every " +
                                   std::to_string(MAX_ROOMS) + " rooms)",
                               {}});
  } else if (offset && offsetFits && pastLines) {
    // `offset` in the condition matters, because pastLines stays true after Auto has renumbered.
    // The search always succeeds: all offsets are 0 or more here, so `highest` is the number of an
    // actual room.
    const AreaRoom* room = *std::find_if(order.begin(), order.end(), [&](const AreaRoom* r) {
      return places.at(r->vnum).room == highest;
    });
    import.findings.push_back({ImportIssue::RoomsDoNotFit,
                               room->at,
                               "room " + vnumText(room->vnum) + " would be room " +
                                   std::to_string(highest) + ", which the zone's " +
                                   std::to_string(lines) +
                                   " lines cannot address (--number=index numbers the rooms "
                                   "from 0)",
                               {}});
  } else if (offset && !offsetFits) {
    // Since the offset does not fit, at least one room lies outside and the iterator is valid.
    // Only the first such room in vnum order is named.
    const auto outside = std::find_if(order.begin(), order.end(), [&](const AreaRoom* room) {
      return places.at(room->vnum).room < 0 || places.at(room->vnum).room >= MAX_ROOMS;
    });
    import.findings.push_back({ImportIssue::RoomsDoNotFit,
                               (*outside)->at,
                               "room " + vnumText((*outside)->vnum) + " would be room " +
                                   std::to_string(places.at((*outside)->vnum).room) +
                                   ", outside 0 to 199 (--number="
                                   "index numbers the rooms from 0)",
                               {}});
  }
  import.findings.insert(import.findings.end(), found.begin(), found.end());
  // Findings come out in the order of the files and their lines. Being stable, the sort leaves
  // those on the same line as they were added, the ones from this function ahead of those from
  // writing the zone.
  std::stable_sort(import.findings.begin(), import.findings.end(),
                   [](const ImportFinding& a, const ImportFinding& b) {
                     return std::tie(a.at.file, a.at.line) < std::tie(b.at.file, b.at.line);
                   });
  return import;
}

// A zone as text, room by room, for version control.
#include "zonecheck/zone_text.h"

#include <string_view>

#include "zone/directions.h"
#include "zone/display_text.h"
#include "zonecheck/check_files.h"
#include "zonecheck/finding_text.h"

namespace {

// Writes a zone in two passes: the defined rooms in ascending number, then the source lines that
// set nothing. `check.defined` decides which rooms appear, while the outcomes stored beside the
// zone's lines decide what counts as not loaded. writeTextconv reads and checks the file first and
// hands both results to writeZoneText.
std::string text(std::string_view bytes) { return displayText(bytes, Controls::Escape); }

// ", door 'gate', key 1201" for the door fields that `room` has on `direction`.
std::string doorOf(const Room& room, const DirectionInfo& direction) {
  // Pieces begin with a comma so that they can follow the target directly, as in "no exit, door
  // 'gate', key 1201".
  std::string door;
  if (room.*direction.doorExists) door += ", door " + singleQuoted(room.*direction.doorName);
  if (!(room.*direction.doorExists) && !(room.*direction.doorName).empty())
    door += ", door name " + singleQuoted(room.*direction.doorName) + " without a door";
  if (room.*direction.key != NO_EXIT) door += ", key " + std::to_string(room.*direction.key);
  return door;
}

}  // namespace

void writeZoneText(std::ostream& out, const Zone& zone, const ZoneCheck& check) {
  out << "ZoneNumber " << zone.zoneNumber << "\n";
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!check.defined[r]) continue;
    const Room& room = zone.rooms[r];
    out << "room " << r << ": " << text(room.name) << "\n";
    std::string_view description = room.description;
    // Splits at line feeds: "a\nb" gives two Description lines, and "a\n" gives one, because
    // nothing is left after the cut.
    while (!description.empty()) {
      const std::size_t end = description.find('\n');
      out << "  Description: " << text(description.substr(0, end)) << "\n";
      if (end == std::string_view::npos) break;
      description.remove_prefix(end + 1);
    }
    if (!room.sector.empty()) out << "  Sector: " << text(room.sector) << "\n";
    for (const DirectionInfo& direction : DIRECTIONS) {
      const int32_t target = room.*direction.exit;
      const std::string door = doorOf(room, direction);
      // A door field without an exit still gets a line, so that a change to it shows.
      if (target == NO_EXIT && door.empty()) continue;
      out << "  " << direction.exitKey << ": "
          << (target == NO_EXIT ? std::string("no exit") : roomName(target)) << door << "\n";
    }
  }
  // The lines that load nothing, as the file holds them.
  bool headed = false;
  // The heading waits for the first such line, so a fully loaded zone has none.
  const auto notLoaded = [&](std::string_view line) {
    if (!headed) out << "not loaded:\n";
    headed = true;
    out << "  " << text(line) << "\n";
  };
  for (std::size_t i = 0; i < zone.lines.size(); ++i) {
    const LineOutcome outcome = zone.outcomes[i];
    const bool loaded = outcome == LineOutcome::NameSet ||
                        outcome == LineOutcome::FirstDescription ||
                        outcome == LineOutcome::FieldSet || zone.lines[i].isZoneNumberLine;
    if (!loaded) notLoaded(zone.file->lines[i]);
  }
  // Lines past the end of `zone.lines` have no outcome to look up, so they are listed
  // unconditionally.
  for (std::size_t i = zone.lines.size(); i < zone.file->lines.size(); ++i)
    notLoaded(zone.file->lines[i]);
  if (zone.file->unterminated > 0) notLoaded(zone.file->unterminatedText);
}

int writeTextconv(const std::string& path, std::ostream& out, std::ostream& problems) {
  const CheckedFile file = checkFile(path);
  // Returns before anything reaches `out`.
  if (file.readError != 0) {
    problems << readFailure(file);
    return 2;
  }
  writeZoneText(out, file.zone, file.check);
  return 0;
}

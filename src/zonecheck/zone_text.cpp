// A zone as text, room by room, for version control.
#include "zonecheck/zone_text.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"
#include "zone/directions.h"
#include "zone/display_text.h"
#include "zonecheck/area_check.h"
#include "zonecheck/check_files.h"
#include "zonecheck/finding_text.h"

namespace {

void write(std::ostream& out, std::string_view bytes) {
  writeDisplayText(out, bytes, Controls::Escape);
}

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

// "1.9 GB", "640.0 kB", "12 bytes": a size as people read it, in tenths past a thousand.
std::string sizeInWords(int64_t bytes) {
  if (bytes < 1000) return counted(bytes, "byte");
  const char* const units[] = {"kB", "MB", "GB", "TB"};
  int64_t unit = 1000;
  std::size_t which = 0;
  while (which + 1 < std::size(units) && bytes >= unit * 1000) {
    unit *= 1000;
    ++which;
  }
  const int64_t tenths = bytes / (unit / 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + units[which];
}

// The lines that load nothing, under one heading; past the emulator's last line, as many as
// SHOWN_PAST_LAST_LINE bytes hold, then the size of the rest.
class NotLoaded {
 public:
  explicit NotLoaded(std::ostream& out) : out_(out) {}

  // A line the emulator reads and does not load: always shown.
  void line(std::string_view bytes) {
    head();
    out_ << "  ";
    write(out_, bytes);
    out_ << "\n";
  }
  // A line past the last one the emulator reads, `bytes` long with its line end: shown while
  // the bytes shown stay within their bound; false once they would not.
  bool pastLine(std::string_view text, int64_t bytes) {
    if (bytes > left_) return false;
    left_ -= bytes;
    line(text);
    return true;
  }
  // How much is left unshown.
  void more(int64_t bytes) {
    head();
    out_ << "  \u2026 " << sizeInWords(bytes) << " more\n";
  }
  // What the bound leaves to show.
  int64_t left() const { return left_; }

 private:
  void head() {
    if (!headed_) out_ << "not loaded:\n";
    headed_ = true;
  }

  std::ostream& out_;
  bool headed_ = false;
  int64_t left_ = SHOWN_PAST_LAST_LINE;
};

// The rooms the emulator loads, then the lines of the first zone.lines.size() that load nothing.
void writeRoomsAndLinesRead(std::ostream& out, const Zone& zone, const ZoneCheck& check,
                            NotLoaded& notLoaded) {
  out << "ZoneNumber " << zone.zoneNumber << "\n";
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!check.defined[r]) continue;
    const Room& room = zone.rooms[r];
    out << "room " << r << ": ";
    write(out, room.name);
    out << "\n";
    std::string_view description = room.description;
    while (!description.empty()) {
      const std::size_t end = description.find('\n');
      out << "  Description: ";
      write(out, description.substr(0, end));
      out << "\n";
      if (end == std::string_view::npos) break;
      description.remove_prefix(end + 1);
    }
    if (!room.sector.empty()) {
      out << "  Sector: ";
      write(out, room.sector);
      out << "\n";
    }
    for (const DirectionInfo& direction : DIRECTIONS) {
      const int32_t target = room.*direction.exit;
      const std::string door = doorOf(room, direction);
      if (target == NO_EXIT && door.empty()) continue;
      out << "  " << direction.exitKey << ": "
          << (target == NO_EXIT ? std::string("no exit") : roomName(target)) << door << "\n";
    }
  }
  // The lines that load nothing, as the file holds them.
  for (std::size_t i = 0; i < zone.lines.size(); ++i) {
    const LineOutcome outcome = zone.outcomes[i];
    const bool loaded = outcome == LineOutcome::NameSet ||
                        outcome == LineOutcome::FirstDescription ||
                        outcome == LineOutcome::FieldSet || zone.lines[i].isZoneNumberLine;
    if (!loaded) notLoaded.line(zone.file->lines[i]);
  }
}

// Writes the lines of `reader` from where it stands as lines past the last one read, and the
// text after the last LF; gives back the errno of a read that failed, or 0.
int writeLinesPast(TextReader& reader, NotLoaded& notLoaded) {
  for (;;) {
    const int64_t start = reader.consumed();
    std::string line;
    int64_t length = 0;
    const auto most = static_cast<std::size_t>(notLoaded.left());
    const LineRead read = reader.readLineUpTo(&line, length, most);
    if (read == LineRead::InputEnded && reader.consumed() == start) return reader.error();
    // A line that the bound cuts is not shown at all: the size of the rest says it is there.
    if (read == LineRead::Full || !notLoaded.pastLine(line, reader.consumed() - start)) {
      std::vector<int64_t> none;
      reader.scanLines(0, none);
      notLoaded.more(reader.consumed() - start);
      return reader.error();
    }
    if (read == LineRead::InputEnded) return reader.error();
  }
}

}  // namespace

void writeZoneText(std::ostream& out, const Zone& zone, const ZoneCheck& check) {
  NotLoaded notLoaded(out);
  writeRoomsAndLinesRead(out, zone, check, notLoaded);
  const std::vector<std::string_view>& lines = zone.file->lines;
  int64_t unshown = 0;
  for (std::size_t i = zone.lines.size(); i < lines.size(); ++i) {
    const auto bytes = static_cast<int64_t>(lines[i].size()) + 1;
    if (unshown > 0 || !notLoaded.pastLine(lines[i], bytes)) unshown += bytes;
  }
  const std::string& tail = zone.file->unterminatedText;
  if (zone.file->unterminated > 0) {
    if (unshown > 0 || !notLoaded.pastLine(tail, static_cast<int64_t>(tail.size())))
      unshown += zone.file->unterminated;
  }
  if (unshown > 0) notLoaded.more(unshown);
}

int writeTextconv(const std::string& path, std::ostream& out, std::ostream& problems) {
  if (isAreaFile(path)) {
    // An area is imported whole in memory, bounded as its reader bounds it.
    const CheckedFile area = checkFile(path);
    if (area.readError != 0) {
      problems << readFailure(area);
      return 2;
    }
    writeZoneText(out, area.zone, area.check);
    return 0;
  }
  CheckedFile file;
  file.path = path;
  file.name = Options::nameOfFile(path);
  const auto failed = [&](int error) {
    file.readError = error;
    problems << readFailure(file);
    return 2;
  };
  TextReader first;
  if (path == STANDARD_INPUT_ARGUMENT) {
    first.useStandardInput();
  } else if (!first.open(path.c_str())) {
    return failed(first.error());
  }
  if (path == STANDARD_INPUT_ARGUMENT || !first.isRegularFile()) {
    // Standard input, a pipe or a device: read once, whole.
    if (const int error = readZone(first, file.zone, ZoneLines::LeftToApply)) return failed(error);
    file.check = checkZone(file.zone);
    writeZoneText(out, file.zone, file.check);
    return 0;
  }
  // A file is read three times, each time as it comes: its lines counted, which the emulator's
  // reading needs; the lines the emulator reads, as a zone; the rest, written as read.
  std::vector<int64_t> none;
  const LineScan scan = first.scanLines(0, none);
  if (first.error() != 0) return failed(first.error());
  const auto keep = static_cast<std::size_t>(std::min<int64_t>(scan.lines, MAX_ZONE_LINES));
  TextReader lines;
  if (!lines.open(path.c_str())) return failed(lines.error());
  if (const int error = readZone(lines, file.zone, ZoneLines::LeftToApply, keep))
    return failed(error);
  file.check = checkZone(file.zone);
  NotLoaded notLoaded(out);
  writeRoomsAndLinesRead(out, file.zone, file.check, notLoaded);
  TextReader rest;
  if (!rest.open(path.c_str())) return failed(rest.error());
  for (std::size_t i = 0; i < keep; ++i) {
    int64_t length = 0;
    rest.readLine(nullptr, length);
  }
  if (const int error = rest.error() != 0 ? rest.error() : writeLinesPast(rest, notLoaded))
    return failed(error);
  return 0;
}

// The checks of the file as a whole.
#include "zonecheck/file_checks.h"

#include <algorithm>

#include "zone/directions.h"
#include "zone/limit_text.h"
#include "zonecheck/finding_text.h"

namespace {

// The game numbers the rooms of zone 30 from 3000 on.
constexpr int64_t GAME_ROOMS_PER_ZONE = 100;

// "FF FE" or "FE FF" when the file starts with a UTF-16 byte order mark, or "".
std::string utf16Mark(const ZoneFile& file) {
  const std::string_view start =
      file.lines.empty() ? std::string_view(file.unterminatedText) : file.lines[0];
  if (start.substr(0, 2) == "\xFF\xFE") return "FF FE";
  if (start.substr(0, 2) == "\xFE\xFF") return "FE FF";
  return "";
}

// The room numbers of the table that the file uses already, by any line: the rooms its lines
// set a field of, also past the line limit or the line count, and the rooms its exits lead to.
// Advice to number rooms anew must land on none of them.
std::vector<bool> numbersInUse(const CheckContext& context) {
  std::vector<bool> used(context.result.defined, context.result.defined + MAX_ROOMS);
  for (const auto& [room, lines] : context.outside)
    if (isValidRoom(room)) used[static_cast<std::size_t>(room)] = true;
  const ZoneFile& file = context.file;
  for (std::size_t i = MAX_ZONE_LINES; i < file.lines.size(); ++i) {
    const ZoneLine line = splitZoneLine(file.lines[i]);
    if (!isValidRoom(line.roomIndex)) continue;
    Room scratch{};
    if (applyZoneLine(line, scratch) != LineOutcome::Unidentified)
      used[static_cast<std::size_t>(line.roomIndex)] = true;
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!context.result.defined[r]) continue;
    for (const DirectionInfo& direction : DIRECTIONS) {
      const int32_t target = context.zone.rooms[r].*direction.exit;
      if (isValidRoom(target)) used[static_cast<std::size_t>(target)] = true;
    }
  }
  return used;
}

// The rooms of 200 and more among `rooms` that look numbered as the game numbers its rooms, all
// in one block of 200 from a multiple of 100: the zone's own block (zone 30's from 3000) when
// they lie there, else the block of the lowest of them. Sets `first` to the block's first
// number; empty when fewer than two fit, or when numbering them from 0 would land one on a
// number that the file uses already (rooms 0 to 259 are a zone too big, not one numbered
// as the game numbers it).
std::vector<int64_t> gameNumbered(const std::vector<int64_t>& rooms, int32_t zoneNumber,
                                  const std::vector<bool>& used, int64_t& first) {
  std::vector<int64_t> beyond;
  for (const int64_t room : rooms)
    if (room >= MAX_ROOMS) beyond.push_back(room);
  if (beyond.size() < 2) return {};
  const auto fitting = [&](int64_t from) {
    std::vector<int64_t> fit;
    for (const int64_t room : beyond)
      if (room >= from && room - from < MAX_ROOMS) fit.push_back(room);
    return fit;
  };
  for (const int64_t from : {int64_t{zoneNumber} * GAME_ROOMS_PER_ZONE,
                             beyond[0] / GAME_ROOMS_PER_ZONE * GAME_ROOMS_PER_ZONE}) {
    if (from < MAX_ROOMS) continue;
    if (std::vector<int64_t> fit = fitting(from); fit.size() >= 2) {
      if (std::any_of(fit.begin(), fit.end(),
                      [&](int64_t room) { return used[static_cast<std::size_t>(room - from)]; }))
        continue;
      first = from;
      return fit;
    }
  }
  return {};
}

// Several rooms whose lines the emulator passes over are one fault, most often a zone numbered
// as the game numbers it: told once, with their ranges, what the numbering likely is and what to
// do, and a note where each run of rooms begins.
void reportRoomsOutsideTogether(CheckContext& context) {
  const ZoneFile& file = context.file;
  std::vector<int64_t> rooms;
  int64_t lineCount = 0, firstLine = 0;
  bool beyondTable = false;
  for (const auto& [room, lines] : context.outside) {
    rooms.push_back(room);
    lineCount += static_cast<int64_t>(lines.size());
    firstLine = firstLine == 0 ? lines[0] : std::min(firstLine, lines[0]);
    beyondTable = beyondTable || room >= MAX_ROOMS;
  }
  const int64_t last = std::min<int64_t>(MAX_ROOMS, file.lineCount) - 1;
  std::string message =
      roomsNamed(rooms) + " are outside 0 to " + std::to_string(last) + ", " +
      (last == MAX_ROOMS - 1
           ? std::string("the slots of the room table")
           : "the rooms that a file of " + counted(file.lineCount, "line") + " can address") +
      "; the emulator ignores their " + counted(lineCount, "line") + " without a word";
  int64_t first = 0;
  if (const std::vector<int64_t> fit =
          gameNumbered(rooms, context.zone.zoneNumber, numbersInUse(context), first);
      !fit.empty()) {
    const bool zones = first == int64_t{context.zone.zoneNumber} * GAME_ROOMS_PER_ZONE;
    message += "; " + (fit.size() == rooms.size() ? std::string("they") : roomsNamed(fit)) +
               " look like the game's room numbers" +
               (zones ? " for zone " + std::to_string(context.zone.zoneNumber) : std::string()) +
               ", which start at " + std::to_string(first) +
               ": number the rooms from 0 instead (room " + std::to_string(fit[0]) +
               " becomes room " + std::to_string(fit[0] - first) + ")";
  }
  Diagnostic& diagnostic =
      context.add(firstLine, beyondTable ? Check::RoomOutOfRange : Check::RoomPastLineCount,
                  message, {-1, shortRanges(rooms)});
  // A note where each run of rooms begins, for an editor to jump to.
  for (std::size_t i = 0; i < rooms.size();) {
    std::size_t end = i + 1;
    while (end < rooms.size() && rooms[end] == rooms[end - 1] + 1) ++end;
    int64_t runLine = 0;
    for (std::size_t r = i; r < end; ++r) {
      const int64_t line = context.outside[static_cast<int32_t>(rooms[r])][0];
      runLine = runLine == 0 ? line : std::min(runLine, line);
    }
    const std::vector<int64_t> run(rooms.begin() + static_cast<std::ptrdiff_t>(i),
                                   rooms.begin() + static_cast<std::ptrdiff_t>(end));
    diagnostic.notes.push_back(
        {runLine, roomsNamed(run) + (run.size() == 1 ? " is here" : " begin here")});
    i = end;
  }
  std::sort(diagnostic.notes.begin(), diagnostic.notes.end(),
            [](const Note& a, const Note& b) { return a.line < b.line; });
}

}  // namespace

void checkRoomsOutsideTable(CheckContext& context) {
  if (context.outside.size() > 1) return reportRoomsOutsideTogether(context);
  for (const auto& [room, lines] : context.outside) {
    const auto count = static_cast<int64_t>(lines.size());
    const std::string its = "its " + counted(count, "line", "");
    if (room >= context.file.lineCount) {
      context.add(lines[0], Check::RoomPastLineCount,
                  roomName(room) + " is at or past the file's " +
                      counted(context.file.lineCount, "line") + "; the emulator ignores " + its +
                      " without a word",
                  {room, ""});
    } else {
      context.add(lines[0], Check::RoomOutOfRange,
                  roomName(room) + " is " + OUTSIDE_TABLE + "; " + its + " " +
                      agreeing(count, "is", "are") + " ignored",
                  {room, ""});
    }
  }
}

void checkLineLimit(CheckContext& context) {
  const ZoneFile& file = context.file;
  if (file.lineCount <= MAX_ZONE_LINES) return;
  ZoneCheck& result = context.result;
  const int64_t first = MAX_ZONE_LINES + 1;
  const int64_t past = file.lineCount - MAX_ZONE_LINES;
  Diagnostic& diagnostic = context.add(
      first, Check::PastLineLimit,
      (past == 1 ? "line " + std::to_string(first)
                 : "lines " + std::to_string(first) + "–" + std::to_string(file.lineCount)) +
          " " + agreeing(past, "lies", "lie") + " past the " + std::to_string(MAX_ZONE_LINES) +
          " lines the emulator reads; " + agreeing(past, "it is", "they are") + " ignored");
  std::map<int32_t, std::vector<int64_t>> pastLines;  // room: its lines past the limit
  for (std::size_t i = MAX_ZONE_LINES; i < file.lines.size(); ++i) {
    const ZoneLine line = splitZoneLine(file.lines[i]);
    if (line.roomIndex >= file.lineCount || !isValidRoom(line.roomIndex)) continue;
    Room scratch{};
    if (applyZoneLine(line, scratch) == LineOutcome::Unidentified) continue;
    pastLines[line.roomIndex].push_back(static_cast<int64_t>(i) + 1);
  }
  std::vector<int64_t> onlyPast;
  int64_t firstOnlyPast = 0;
  for (const auto& [room, lines] : pastLines) {
    if (result.defined[room]) {
      result.cutAtLineLimit[room] = true;
      const auto count = static_cast<int64_t>(lines.size());
      diagnostic.notes.push_back(
          {lines[0], roomName(room) + " is cut in half at " + LAST_LINE_READ + ": " +
                         std::to_string(count) + " of its lines " + agreeing(count, "lies", "lie") +
                         " past it, the first here; the room begins on line " +
                         std::to_string(result.firstLine[room])});
    } else {
      onlyPast.push_back(room);
      context.definedPast[room] = lines[0];
      firstOnlyPast = firstOnlyPast == 0 ? lines[0] : std::min(firstOnlyPast, lines[0]);
    }
  }
  if (!onlyPast.empty()) {
    diagnostic.notes.push_back(
        {firstOnlyPast,
         roomsNamed(onlyPast) +
             (onlyPast.size() == 1
                  ? " is defined only here, past " + LAST_LINE_READ + "; it shows as "
                  : " are defined only past " + LAST_LINE_READ + ", from here on; they show as ") +
             FREE_ROOM_NAME});
  }
  std::sort(diagnostic.notes.begin(), diagnostic.notes.end(),
            [](const Note& a, const Note& b) { return a.line < b.line; });
}

void checkUnterminatedLine(CheckContext& context) {
  const ZoneFile& file = context.file;
  if (file.unterminated <= 0) return;
  // What the unread line meant to set is told by this error alone, if the line would be read
  // with its line end.
  const std::string_view last = file.unterminatedText;
  if (file.lineCount < MAX_ZONE_LINES) context.lines.noteMeantLines(last);
  std::string message = "the last line has no line end; the emulator never reads it";
  // Old Mac files end their lines in CR alone: all of them end up here.
  if (const auto crs = std::count(last.begin(), last.end(), '\r'); crs > 0) {
    message += "; it holds " + counted(crs, "CR") +
               ", which end no line for the emulator (only LF and CR LF do): save the file "
               "with LF or CR LF line ends";
  }
  context.add(file.lineCount + 1, Check::UnterminatedLine, message);
}

void checkZoneNumberPresent(CheckContext& context) {
  if (!context.zoneNumberLines.empty() || context.lines.zoneNumberMeant()) return;
  const ZoneFile& file = context.file;
  std::string message = "no ZoneNumber line";
  for (std::size_t i = MAX_ZONE_LINES; i < file.lines.size(); ++i) {
    if (splitZoneLine(file.lines[i]).isZoneNumberLine) {
      message += " in the " + std::to_string(MAX_ZONE_LINES) + " lines the emulator reads (line " +
                 std::to_string(i + 1) + ", past them, is one)";
      break;
    }
  }
  // The emulator keeps the zone number of the file it loaded before.
  context.add(1, Check::MissingZoneNumber,
              message + "; the zone number stays 0, or after load the one read before");
}

void checkUtf16(CheckContext& context) {
  // Saved as UTF-16 ("Unicode" in older Notepads), every character has a NUL beside it: the
  // emulator understands no line, and every other finding only follows from that.
  const std::string mark = utf16Mark(context.file);
  if (mark.empty()) return;
  context.result.diagnostics.clear();
  context.add(1, Check::Utf16File,
              "the file is UTF-16 text (it starts with " + mark +
                  "), which the emulator reads byte by byte and understands no line of; save it "
                  "as UTF-8");
}

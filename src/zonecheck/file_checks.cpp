// The checks of the file as a whole.
#include "zonecheck/file_checks.h"

#include <algorithm>

#include "zone/limit_text.h"
#include "zonecheck/finding_text.h"

namespace {

// "FF FE" or "FE FF" when the file starts with a UTF-16 byte order mark, or "".
std::string utf16Mark(const ZoneFile& file) {
  const std::string_view start =
      file.lines.empty() ? std::string_view(file.unterminatedText) : file.lines[0];
  if (start.substr(0, 2) == "\xFF\xFE") return "FF FE";
  if (start.substr(0, 2) == "\xFE\xFF") return "FE FF";
  return "";
}

}  // namespace

void checkRoomsOutsideTable(CheckContext& context) {
  for (const auto& [room, lines] : context.outside) {
    const auto count = static_cast<int64_t>(lines.size());
    const std::string its = "its " + counted(count, "line", "");
    if (room >= context.file.lineCount) {
      context.add(lines[0], Check::RoomPastLineCount,
                  roomName(room) + " is at or past the file's " +
                      counted(context.file.lineCount, "line") + "; the emulator ignores " + its +
                      " without a word");
    } else {
      context.add(lines[0], Check::RoomOutOfRange,
                  roomName(room) + " is " + OUTSIDE_TABLE + "; " + its + " " +
                      agreeing(count, "is", "are") + " ignored");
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

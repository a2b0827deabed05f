// zonecheck's checks: the pass over the zone's lines, then each group of checks in turn.
#include "zonecheck/zone_check.h"

#include <algorithm>
#include <iterator>

#include "zonecheck/check_context.h"
#include "zonecheck/exit_checks.h"
#include "zonecheck/file_checks.h"
#include "zonecheck/mistyped_exit.h"
#include "zonecheck/reach_checks.h"
#include "zonecheck/room_checks.h"

namespace {

// Tells what line `number` says on its own, and notes what it set for the checks that follow.
void passLine(CheckContext& context, int64_t number, std::string_view text, const ZoneLine& line,
              LineOutcome outcome) {
  if (line.isZoneNumberLine) context.zoneNumberLines.push_back(number);
  if (!context.lines.check(number, text, line, outcome)) return;
  switch (outcome) {
    case LineOutcome::PastLineCount:
    case LineOutcome::RoomOutOfRange:
      context.outside[line.roomIndex].push_back(number);
      return;
    case LineOutcome::Unidentified:
      return;
    case LineOutcome::NameSet:
    case LineOutcome::FirstDescription:
    case LineOutcome::FieldSet:
      break;
  }
  ZoneCheck& result = context.result;
  result.defined[line.roomIndex] = true;
  if (result.firstLine[line.roomIndex] == 0) result.firstLine[line.roomIndex] = number;
  context.setters[{line.roomIndex, std::string(line.key)}].push_back(number);
}

}  // namespace

ZoneCheck checkZone(Zone& zone) {
  CheckContext context(zone);
  // The lines applied already are judged as they stand, the others as they are applied.
  for (std::size_t i = 0; i < zone.lines.size(); ++i) {
    passLine(context, static_cast<int64_t>(i) + 1, context.file.lines[i], zone.lines[i],
             zone.outcomes[i]);
  }
  applyZoneLines(
      zone, [&](std::size_t i, std::string_view text, const ZoneLine& line, LineOutcome outcome) {
        passLine(context, static_cast<int64_t>(i) + 1, text, line, outcome);
      });
  // The order matters only among findings on one line, which keep the order found.
  context.lines.addFaultsTo(context.result.diagnostics);
  checkRoomsOutsideTable(context);
  checkLineLimit(context);
  checkUnterminatedLine(context);
  checkFields(context);
  checkExitsAndDoors(context);
  checkNamesAndDescriptions(context);
  checkReachability(context);
  checkMap(context);
  foldMistypedExits(context);
  checkZoneNumberPresent(context);
  checkUtf16(context);

  ZoneCheck& result = context.result;
  std::stable_sort(result.diagnostics.begin(), result.diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  result.roomsDefined =
      static_cast<int>(std::count(std::begin(result.defined), std::end(result.defined), true));
  return std::move(result);
}

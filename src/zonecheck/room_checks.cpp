// The checks of each room's fields.
#include "zonecheck/room_checks.h"

#include "zone/text_to_int.h"
#include "zone/zone_format.h"
#include "zonecheck/finding_text.h"

namespace {

// `kind` has no value until a key is found, so the result of the lookup must be tested first.
bool isKeyOfKind(std::string_view key, KeyKind wanted) {
  KeyKind kind;
  return findRoomKeyKind(key, kind) && kind == wanted;
}

// Gives at most one finding for a value, the first that fits: a number too large for 32 bits with
// text after it is reported as an overflow only. Each message ends with the value the number is
// read as.
void checkNumber(CheckContext& context, int64_t number, std::string_view value,
                 const Subject& subject) {
  // A CR at the end is reported on its own.
  value = withoutTrailingCr(value);
  // "12\r34" is checked as "12". Without a CR, find gives npos and substr keeps the whole value.
  value = value.substr(0, value.find('\r'));  // what follows a lone CR is told on its own
  const IntReading reading = readInt(value);
  const std::string readsAs = "; it reads as " + std::to_string(reading.value);
  if (!reading.hasDigits) {
    context.add(number, Check::NumberFormat, "no number in " + singleQuoted(value) + readsAs,
                subject);
  } else if (reading.saturated) {
    context.add(number, Check::NumberOverflow,
                "the number in " + singleQuoted(value) + " does not fit 32 bits" + readsAs,
                subject);
  } else if (reading.trailingText) {
    context.add(number, Check::NumberFormat,
                "text after the number in " + singleQuoted(value) + readsAs, subject);
  }
}

std::string setAgain(const std::string& field, const std::vector<int64_t>& lines) {
  const std::string where =
      lines.size() == 2
          ? " set again (first on line " + std::to_string(lines[0]) + ")"
          : " set " + std::to_string(lines.size()) + " times (lines " + shortRanges(lines) + ")";
  return field + where + "; the last one wins";
}

// The value of the last of `lines`, the one that counts.
std::string_view lastValue(const CheckContext& context, const std::vector<int64_t>& lines) {
  // back() needs at least one line, so an empty list must not get here.
  return splitZoneLine(context.zone.text(lines.back())).value;
}

}  // namespace

// Only the last value of a field is checked as a number, as the earlier ones have no effect. A
// field set twice whose last value is bad gives two findings, both on that last line.
void checkFields(CheckContext& context) {
  for (const auto& [field, lines] : context.setters) {
    if (field.second == "Description") continue;  // they add up
    const Subject subject{field.first, field.second};
    if (lines.size() > 1)
      context.add(lines.back(), Check::DuplicateField,
                  setAgain(field.second + " of " + roomName(field.first), lines), subject);
    if (isKeyOfKind(field.second, KeyKind::Integer))
      checkNumber(context, lines.back(), lastValue(context, lines), subject);
  }
  const std::vector<int64_t>& zoneNumberLines = context.zoneNumberLines;
  // The zone number belongs to no room, so -1 stands where a room's number would.
  const Subject zoneNumber{-1, std::string(ZONE_NUMBER_KEY)};
  if (zoneNumberLines.size() > 1)
    context.add(zoneNumberLines.back(), Check::DuplicateField,
                setAgain(std::string(ZONE_NUMBER_KEY), zoneNumberLines), zoneNumber);
  // A zone may have no such line, and then there is no value to read and nothing is reported here.
  if (!zoneNumberLines.empty())
    checkNumber(context, zoneNumberLines.back(), lastValue(context, zoneNumberLines), zoneNumber);
}

// A missing field has no line of its own to point at, so both findings go to the first line of the
// room. Rooms that are not defined are passed over.
void checkNamesAndDescriptions(CheckContext& context) {
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!context.result.defined[r]) continue;
    const int64_t first = context.result.firstLine[r];
    // Having no setter is not enough: a line that wasMeant counts as this room's Name also holds
    // the finding back.
    if (context.settersOf(r, "Name") == nullptr && !context.lines.wasMeant(r, "Name")) {
      context.add(first, Check::MissingName,
                  roomName(r) + " has no Name line; it shows as " + FREE_ROOM_NAME, {r, "Name"});
    }
    if (context.settersOf(r, "Description") == nullptr && !context.lines.wasMeant(r, "Description"))
      context.add(first, Check::MissingDescription, roomName(r) + " has no Description line",
                  {r, "Description"});
  }
}

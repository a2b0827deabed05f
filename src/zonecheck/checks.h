// The checks zonecheck makes: each one's name, whether its findings are errors or warnings,
// and a line on what it finds. --help, the -W options and SARIF's rules all read this table.
#pragma once

#include <cstddef>
#include <string_view>

enum class Check {
  // Errors: what never reaches the room table.
  Utf16File,
  LoneCr,
  NulByte,
  EmptyLine,
  MissingTab,
  UnknownKey,
  DoorFlagValue,
  RoomOutOfRange,
  RoomPastLineCount,
  PastLineLimit,
  UnterminatedLine,
  ExitOutOfRange,
  ExitToFreeSlot,
  AreaRoomNumbers,
  // Warnings: what loads but is probably not what was meant.
  OneWayExit,
  SelfExit,
  MapContradiction,
  OneSidedDoor,
  Unreachable,
  MissingName,
  MissingDescription,
  DuplicateField,
  MissingZoneNumber,
  DoorWithoutExit,
  DoorWithoutFlag,
  DoorWithoutName,
  NumberFormat,
  NumberOverflow,
  TrailingCr,
  CommentLine,
  // Warnings of an area file's import.
  AreaOutsideExit,
  AreaDroppedExit,
  AreaPassedOver,
  AreaRenumbered,
  AreaLineLimit,
  AreaSplitExit,
};

struct CheckInfo {
  Check check;
  std::string_view name;     // a warning's -W name: "one-way-exit" is -Wone-way-exit
  bool error;                // an error cannot be turned off or made a warning
  std::string_view summary;  // what it finds, in a line short enough for --help
};

// Indexed by Check.
constexpr CheckInfo CHECKS[] = {
    {Check::Utf16File, "utf16-file", true,
     "a file saved as UTF-16, which the emulator cannot read"},
    {Check::LoneCr, "lone-cr", true, "a CR inside a line, which ends no line for the emulator"},
    {Check::NulByte, "nul-byte", true, "a NUL byte, where the emulator's text ends"},
    {Check::EmptyLine, "empty-line", true, "an empty line"},
    {Check::MissingTab, "missing-tab", true, "a line without a TAB between key and value"},
    {Check::UnknownKey, "unknown-key", true, "a key the emulator does not know"},
    {Check::DoorFlagValue, "door-flag-value", true, "a door flag other than exactly 'True'"},
    {Check::RoomOutOfRange, "room-out-of-range", true, "lines for a room outside 0 to 199"},
    {Check::RoomPastLineCount, "room-past-line-count", true,
     "lines for a room at or past the file's line count"},
    {Check::PastLineLimit, "past-line-limit", true, "lines past the 1000 the emulator reads"},
    {Check::UnterminatedLine, "unterminated-line", true, "a last line without its line end"},
    {Check::ExitOutOfRange, "exit-out-of-range", true, "an exit to a room outside 0 to 199"},
    {Check::ExitToFreeSlot, "exit-to-free-slot", true, "an exit to a room no line defines"},
    {Check::AreaRoomNumbers, "area-room-numbers", true,
     "an area's rooms past the 200 of a zone, or outside 0 to 199"},
    {Check::OneWayExit, "one-way-exit", false,
     "an exit whose room does not lead back the opposite way"},
    {Check::SelfExit, "self-exit", false, "an exit that leads back into its own room"},
    {Check::MapContradiction, "map-contradiction", false,
     "an exit the map cannot draw straight, as its target stands elsewhere"},
    {Check::OneSidedDoor, "one-sided-door", false,
     "a door on one side only of a two-way pair of exits"},
    {Check::Unreachable, "unreachable", false, "rooms that no chain of exits from room 0 reaches"},
    {Check::MissingName, "missing-name", false, "a room without a Name line"},
    {Check::MissingDescription, "missing-description", false, "a room without a Description line"},
    {Check::DuplicateField, "duplicate-field", false,
     "a field or the ZoneNumber set more than once"},
    {Check::MissingZoneNumber, "missing-zone-number", false, "no ZoneNumber line"},
    {Check::DoorWithoutExit, "door-without-exit", false,
     "door fields on a direction without an exit"},
    {Check::DoorWithoutFlag, "door-without-flag", false,
     "a door name or key without its DoorExists line"},
    {Check::DoorWithoutName, "door-without-name", false, "a door without a name"},
    {Check::NumberFormat, "number-format", false,
     "a number field with no number, or text after it"},
    {Check::NumberOverflow, "number-overflow", false, "a number that does not fit 32 bits"},
    {Check::TrailingCr, "trailing-cr", false,
     "a value ending in a CR, as CR CR LF line ends leave"},
    {Check::CommentLine, "comment-line", false, "a line starting with '#'"},
    {Check::AreaOutsideExit, "area-outside-exit", false,
     "an area's exit to a room that is not imported"},
    {Check::AreaDroppedExit, "area-dropped-exit", false,
     "an area's diagonal or 'somewhere' exit, left out"},
    {Check::AreaPassedOver, "area-passed-over", false,
     "an area's extra descriptions, flags, exit texts, programs"},
    {Check::AreaRenumbered, "area-renumbered", false,
     "an area's rooms numbered otherwise than vnum minus a base"},
    {Check::AreaLineLimit, "area-line-limit", false,
     "an area whose zone passes the 1000 lines the emulator reads"},
    {Check::AreaSplitExit, "area-split-exit", false, "an exit between two zones of a split area"},
};

constexpr const CheckInfo& checkInfo(Check check) { return CHECKS[static_cast<int>(check)]; }

constexpr bool checksInOrder() {
  int i = 0;
  for (const CheckInfo& info : CHECKS)
    if (static_cast<int>(info.check) != i++) return false;
  return true;
}
static_assert(checksInOrder(), "CHECKS must be indexed by Check");

// The check named `name`, or null.
inline const CheckInfo* findCheck(std::string_view name) {
  for (const CheckInfo& info : CHECKS)
    if (info.name == name) return &info;
  return nullptr;
}

// Whether `check` is a finding of an area file's import rather than of a zone's lines.
constexpr bool isImportCheck(Check check) {
  return check == Check::AreaRoomNumbers || check >= Check::AreaOutsideExit;
}

constexpr std::size_t CHECK_COUNT = sizeof(CHECKS) / sizeof(CHECKS[0]);

// What each line of a zone file says on its own: the faults of its bytes and of its key, told
// once for all the lines that share them, and what the lines that the emulator ignores were
// plainly meant to set.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zone/zone_format.h"
#include "zonecheck/checks.h"
#include "zonecheck/diagnostic.h"

class LineChecker {
 public:
  // Checks line `number` (from 1) as the emulator split and applied it. False when the line is
  // told here as a whole and says nothing about the zone's rooms: an empty line, a comment, a
  // CR in the key, a key cut by a NUL, no TAB, a key the emulator does not know.
  bool check(int64_t number, std::string_view text, const ZoneLine& line, LineOutcome outcome);

  // Notes what `beforeTab` meant to set when it is room digits and a room key, or the
  // ZoneNumber key, which the emulator would understand; false when it is neither.
  bool noteMeant(std::string_view beforeTab);
  // The same for every part of `text` that CRs divide, the lines an old Mac file would hold;
  // false when no part holds a TAB.
  bool noteMeantLines(std::string_view text);
  // Whether a line told here meant to set `key` of `room`.
  bool wasMeant(int32_t room, std::string_view key) const;
  // Whether a line told here meant to set the zone number.
  bool zoneNumberMeant() const { return zoneNumberMeant_; }

  // The faults found: one diagnostic each, at its first line, naming the others.
  void addFaultsTo(std::vector<Diagnostic>& diagnostics) const;

 private:
  void fault(int64_t line, Check check, std::string message);
  bool reportLoneCr(int64_t number, std::string_view text);
  bool reportNul(int64_t number, std::string_view text, const ZoneLine& line, LineOutcome outcome);
  void reportUnknownKey(int64_t number, std::string_view text, const ZoneLine& line);

  std::map<std::pair<Check, std::string>, std::vector<int64_t>> faults_;  // by message
  std::set<std::pair<int32_t, std::string>> meant_;                       // room, key
  bool zoneNumberMeant_ = false;
};

// A known key that `key` probably meant, or an empty string: the same key in another case or
// with blanks around it, or one within two edits.
std::string suggestKey(std::string_view key);
// The same for a key without room digits, which may also have meant ZoneNumber.
std::string suggestKeyOrZoneNumber(std::string_view key);

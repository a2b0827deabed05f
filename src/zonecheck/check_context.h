// What zonecheck's checks share: the zone, what its lines set, and the findings so far. The
// line pass fills it; each group of checks reads it and adds its findings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zone/zone.h"
#include "zonecheck/diagnostic.h"
#include "zonecheck/line_check.h"
#include "zonecheck/zone_check.h"

struct CheckContext {
  explicit CheckContext(const Zone& checked)
      : zone(checked), file(*checked.file), rooms(checked.rooms) {}

  const Zone& zone;
  const ZoneFile& file;
  const RoomTable& rooms;
  ZoneCheck result;  // its diagnostics in the order found, until they are sorted at the end

  // A finding that only follows from a line told already, like a room "without" the Name
  // that a mistyped line was meant to give it, is not told a second time.
  LineChecker lines;
  std::vector<int64_t> zoneNumberLines;
  std::map<std::pair<int32_t, std::string>, std::vector<int64_t>> setters;  // by room and key
  std::map<int32_t, std::vector<int64_t>> outside;  // rooms whose lines are passed over
  std::map<int32_t, int64_t> definedPast;           // rooms defined only past the line limit

  Diagnostic& add(int64_t line, Check check, std::string message, Subject subject = {}) {
    result.diagnostics.push_back({line, check, std::move(message), {}, std::move(subject), {}, {}});
    return result.diagnostics.back();
  }
  // The lines that set `key` of `room`, in file order, or null.
  const std::vector<int64_t>* settersOf(int32_t room, std::string_view key) const {
    const auto found = setters.find({room, std::string(key)});
    return found == setters.end() ? nullptr : &found->second;
  }
};

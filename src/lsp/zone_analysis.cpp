// The language server's way into zonecheck: a document's bytes read as a zone value and
// checked, and the room view, which shows the emulator's own table, shown from it.
#include "lsp/zone_analysis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/output.h"
#include "view/room_view.h"
#include "zone/directions.h"
#include "zone/display_text.h"
#include "zone/emulator_zone.h"
#include "zone/zone.h"
#include "zonecheck/line_check.h"
#include "zonecheck/zone_check.h"

namespace {

// A zone this large leaves much memory freed when its reading is done: a string for each of its
// lines. glibc would keep it in its heap, and a document of millions of short lines would
// seem to hold a gigabyte; it is given back to the system.
constexpr std::size_t LARGE_ZONE_BYTES = 1u << 20;

Analysis checked(std::string_view bytes) {
  Zone zone = zoneOfBytes(std::string(bytes));
  ZoneCheck check = checkZone(zone);
  Analysis analysis;
  analysis.diagnostics = std::move(check.diagnostics);
  analysis.rooms.assign(std::make_move_iterator(zone.rooms.begin()),
                        std::make_move_iterator(zone.rooms.end()));
  analysis.zoneNumber = zone.zoneNumber;
  std::copy(std::begin(check.defined), std::end(check.defined), analysis.defined);
  std::copy(std::begin(check.firstLine), std::end(check.firstLine), analysis.firstLine);
  analysis.lineCount = zone.file->lineCount;
  return analysis;
}

}  // namespace

Analysis analyse(std::string_view bytes) {
  Analysis analysis = checked(bytes);
#if defined(__GLIBC__)
  if (bytes.size() >= LARGE_ZONE_BYTES) malloc_trim(0);
#endif
  return analysis;
}

std::string roomView(const Analysis& analysis, int32_t room) {
  if (!isValidRoom(room) || analysis.rooms.size() != static_cast<std::size_t>(MAX_ROOMS)) return "";
  // The view shows the emulator's table: the document's room, and the rooms its exits lead
  // to, are put there first.
  const auto index = [](int32_t r) { return static_cast<std::size_t>(r); };
  rooms[room] = analysis.rooms[index(room)];
  for (const DirectionInfo& direction : DIRECTIONS) {
    const int32_t target = analysis.rooms[index(room)].*direction.exit;
    if (isValidRoom(target)) rooms[target] = analysis.rooms[index(target)];
  }
  zoneNumber = analysis.zoneNumber;
  std::string shown;
  Output& out = standardOutput();
  out.captureInto(&shown);
  showRoom(analysis.zoneNumber, room);
  out.captureInto(nullptr);
  return shown;
}

std::string meantKey(std::string_view key, bool withRoomDigits) {
  return withRoomDigits ? suggestKey(key) : suggestKeyOrZoneNumber(key);
}

std::string asUtf8(std::string_view bytes) { return displayText(bytes); }

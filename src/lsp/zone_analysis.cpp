// The language server's way into zonecheck: a document's bytes read as a zone value and
// checked, and the room view shown from its own room table.
#include "lsp/zone_analysis.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/output.h"
#include "view/room_view.h"
#include "zone/display_text.h"
#include "zone/zone.h"
#include "zonecheck/line_check.h"
#include "zonecheck/zone_check.h"

Analysis analyse(std::string_view bytes) {
  Zone zone = zoneOfBytes(std::string(bytes));
  ZoneCheck check = checkZone(zone);
  Analysis analysis;
  analysis.diagnostics = std::move(check.diagnostics);
  analysis.rooms = std::move(zone.rooms);
  analysis.zoneNumber = zone.zoneNumber;
  std::copy(std::begin(check.defined), std::end(check.defined), analysis.defined);
  std::copy(std::begin(check.firstLine), std::end(check.firstLine), analysis.firstLine);
  analysis.lineCount = zone.file->lineCount;
  return analysis;
}

std::string roomView(const Analysis& analysis, int32_t room) {
  std::string shown;
  // On the heap: an output holds a buffer of 64 KB.
  const auto out = std::make_unique<Output>(shown);
  showRoom(analysis.rooms, analysis.zoneNumber, room, *out);
  out->flush();
  return shown;
}

std::string meantKey(std::string_view key, bool withRoomDigits) {
  return withRoomDigits ? suggestKey(key) : suggestKeyOrZoneNumber(key);
}

std::string asUtf8(std::string_view bytes) { return displayText(bytes); }

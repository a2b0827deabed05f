// The language server's way into zonecheck: a document's bytes read and checked through the
// process-wide room table, and the table copied out, so that each document keeps its own.
#include "lsp/zone_analysis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/output.h"
#include "platform/text_reader.h"
#include "view/room_view.h"
#include "zone/directions.h"
#include "zone/zone_file.h"
#include "zonecheck/display_text.h"
#include "zonecheck/line_check.h"
#include "zonecheck/zone_check.h"

namespace {

// The name the document's bytes are read under: a path that no zone file has.
const std::string DOCUMENT_PATH = std::string("\x01open document", 14);

}  // namespace

Analysis analyse(std::string_view bytes) {
  setFileInMemory(DOCUMENT_PATH, std::string(bytes));
  ZoneFile file;
  // All the lines are kept, as zonecheck keeps them, to name the rooms past line 1000.
  const int error = readZoneOnce(DOCUMENT_PATH.c_str(), file, SIZE_MAX);
  setFileInMemory(DOCUMENT_PATH, {});
  Analysis analysis;
  if (error != 0) return analysis;  // memory cannot fail to be read
  // zonecheck starts with an empty table and zone 0; so does every document.
  resetRooms();
  zoneNumber = 0;
  ZoneCheck check = checkZone(file);
  analysis.diagnostics = std::move(check.diagnostics);
  analysis.rooms.assign(std::begin(rooms), std::end(rooms));
  analysis.zoneNumber = zoneNumber;
  std::copy(std::begin(check.defined), std::end(check.defined), analysis.defined);
  std::copy(std::begin(check.firstLine), std::end(check.firstLine), analysis.firstLine);
  analysis.lineCount = file.lineCount;
  return analysis;
}

std::string roomView(const Analysis& analysis, int32_t room) {
  if (!isValidRoom(room) || analysis.rooms.size() != static_cast<std::size_t>(MAX_ROOMS)) return "";
  // The view reads the process-wide table: the document's room, and the rooms its exits lead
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

// The language server's way into zonecheck: a document's bytes read as a zone value and
// checked, and the room view shown from its own room table.
#include "lsp/zone_analysis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "map/reach.h"
#include "platform/output.h"
#include "view/room_view.h"
#include "zone/display_text.h"
#include "zone/zone.h"
#include "zonecheck/check_files.h"
#include "zonecheck/line_check.h"
#include "zonecheck/map_output.h"
#include "zonecheck/zone_check.h"

namespace {

#if defined(__GLIBC__)
// A zone this large leaves much memory freed when its reading is done: a string for each of its
// lines. glibc would keep it in its heap, and a document of millions of short lines would
// seem to hold a gigabyte; it is given back to the system.
constexpr std::size_t LARGE_ZONE_BYTES = 1u << 20;
#endif

Analysis checked(std::string_view bytes) {
  Zone zone = zoneOfBytes(std::string(bytes));
  ZoneCheck check = checkZone(zone);
  Analysis analysis(std::move(zone.rooms));
  analysis.diagnostics = std::move(check.diagnostics);
  analysis.zoneNumber = zone.zoneNumber;
  std::copy(std::begin(check.defined), std::end(check.defined), analysis.defined);
  std::copy(std::begin(check.firstLine), std::end(check.firstLine), analysis.firstLine);
  analysis.lineCount = zone.file->lineCount;
  const ExitGraph graph(analysis.rooms, analysis.defined);
  Walk walk;
  if (check.defined[0]) {
    walk.meet(0, 0);
    walk.extend(graph, false);
  }
  std::copy(std::begin(walk.steps), std::end(walk.steps), analysis.stepsFromRoom0);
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

std::string zoneMapSvg(std::string_view bytes, const std::string& name) {
  CheckedFile file;
  file.path = file.name = name;
  file.zone = zoneOfBytes(std::string(bytes));
  file.check = checkZone(file.zone);
  Options options;
  options.svg = true;
  std::ostringstream out;
  writeMap(options, file, out);
  std::string svg = out.str();
  // Put in a page as it is, the map needs no declaration of its own.
  if (const std::size_t start = svg.find("<svg"); start != std::string::npos) svg.erase(0, start);
  return svg;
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

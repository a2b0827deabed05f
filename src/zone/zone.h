// A zone as a value: a zone file's lines, the room table and zone number they give, and what
// each line did. Any number of zones live side by side; the emulator keeps its own table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_reader.h"
#include "zone/room_table.h"
#include "zone/zone_file.h"
#include "zone/zone_format.h"

struct Zone {
  // The file as read in one pass, every line kept. Held apart, so that the views into it stay
  // where they point when the zone moves.
  std::unique_ptr<ZoneFile> file = std::make_unique<ZoneFile>();
  // The lines the emulator applies, the first MAX_ZONE_LINES: each split, and what it did.
  std::vector<ZoneLine> lines;
  std::vector<LineOutcome> outcomes;
  // What they give, applied in order as the loader applies them to a table just reset.
  RoomTable rooms;
  int32_t zoneNumber = 0;

  // The text of line `number` (from 1) as the file holds it, for any line it keeps.
  std::string_view text(int64_t number) const {
    return file->lines[static_cast<std::size_t>(number - 1)];
  }
};

// Reads a zone from `reader` in one pass and applies its lines. Gives back the errno of a failed
// read, or 0; the zone holds what was read either way.
int readZone(TextReader& reader, Zone& zone);
// The same for the file `path`, or standard input when `path` is null.
int readZone(const char* path, Zone& zone);
// The zone that `bytes` hold, as a file holding them would give it.
Zone zoneOfBytes(std::string bytes);

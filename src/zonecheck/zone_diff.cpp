// Two versions of a zone compared in a builder's terms.
#include "zonecheck/zone_diff.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/utf8.h"
#include "zone/directions.h"
#include "zone/display_text.h"
#include "zonecheck/finding_text.h"
#include "zonecheck/report.h"

namespace {

// Texts are shown up to this many characters; a longer one is cut, with "…" where it is.
constexpr std::size_t SHOWN_CHARACTERS = 40;
constexpr const char* CUT = "…";

// The characters of UTF-8 `text`, each as its bytes.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> split;
  for (const char c : text) {
    if (isUtf8Continuation(static_cast<unsigned char>(c)) && !split.empty()) {
      split.back() += c;
    } else {
      split.emplace_back(1, c);
    }
  }
  return split;
}

// Characters `from` to `from + SHOWN_CHARACTERS` of `text`, with "…" where it is cut.
std::string window(const std::vector<std::string>& text, std::size_t from) {
  std::string shown = from > 0 ? CUT : "";
  const std::size_t end = std::min(text.size(), from + SHOWN_CHARACTERS);
  for (std::size_t i = from; i < end; ++i) shown += text[i];
  return shown + (end < text.size() ? CUT : "");
}

// A description's lines as one text.
std::string oneLine(const std::string& description) {
  std::string joined = description;
  while (!joined.empty() && joined.back() == '\n') joined.pop_back();
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  return joined;
}

// "'Wet planks…' → 'Dry planks…'": both texts shortened, from where they differ when their
// starts alone would look the same. Texts that differ in their bytes only are shown byte by
// byte, as otherwise the line would name no change at all.
std::string changed(const std::string& before, const std::string& after) {
  std::string shownBefore = displayText(before, Controls::Escape);
  std::string shownAfter = displayText(after, Controls::Escape);
  const bool bytesOnly = shownBefore == shownAfter;
  if (bytesOnly) {
    shownBefore = escapedBytes(before);
    shownAfter = escapedBytes(after);
  }
  const std::vector<std::string> a = characters(shownBefore);
  const std::vector<std::string> b = characters(shownAfter);
  std::size_t same = 0;
  while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
  const std::size_t from = same < SHOWN_CHARACTERS ? 0 : same - SHOWN_CHARACTERS / 4;
  return "'" + window(a, from) + "' → '" + window(b, from) + "'" +
         (bytesOnly ? " (the same text in other bytes)" : "");
}

struct Side {
  const CheckedFile& file;
  const Room& operator[](int32_t room) const { return file.zone.rooms[room]; }
  bool defined(int32_t room) const { return isValidRoom(room) && file.check.defined[room]; }
  // "room 58 'Lane'", or "room 58" for a room it does not define.
  std::string label(int32_t room) const {
    return defined(room) ? roomName(room) + " " + singleQuoted(file.zone.rooms[room].name)
                         : roomName(room);
  }
};

bool sameRoom(const Room& a, const Room& b) {
  return a.name == b.name && a.description == b.description;
}

// For each room of `before`, its number in `after`, or -1 when it is gone.
struct Renumbering {
  int32_t now[MAX_ROOMS];
  int32_t operator[](int32_t room) const { return now[room]; }
};

// A room keeps its number while its name or its description stays; one that moved is found by
// both, when no other room has them.
Renumbering matchRooms(const Side& before, const Side& after) {
  Renumbering renumbering;
  int32_t* now = renumbering.now;
  bool taken[MAX_ROOMS] = {};  // rooms of `after` that a room of `before` became
  bool kept[MAX_ROOMS] = {};   // rooms of `before` that kept their number
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    now[r] = -1;
    if (!before.defined(r) || !after.defined(r)) continue;
    if (before[r].name == after[r].name || before[r].description == after[r].description) {
      now[r] = r;
      taken[r] = kept[r] = true;
    }
  }
  // The one room of `in` but those in `skip` that has the name and description of `room`.
  const auto uniqueMatch = [](const Side& in, const Room& room, const bool skip[MAX_ROOMS]) {
    int32_t found = -1;
    for (int32_t r = 0; r < MAX_ROOMS; ++r) {
      if (skip[r] || !in.defined(r) || !sameRoom(in[r], room)) continue;
      if (found >= 0) return -1;
      found = r;
    }
    return found;
  };
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!before.defined(r) || now[r] >= 0) continue;
    const int32_t moved = uniqueMatch(after, before[r], taken);
    if (moved < 0 || uniqueMatch(before, before[r], kept) != r) continue;
    now[r] = moved;
    taken[moved] = true;
  }
  // A room that changed both its name and its description, where no room moved to its number.
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (before.defined(r) && now[r] < 0 && after.defined(r) && !taken[r]) {
      now[r] = r;
      taken[r] = true;
    }
  }
  return renumbering;
}

// A difference, and the room number it is told at.
struct Line {
  int32_t room;
  std::string text;
};

void compareExits(const Side& before, int32_t was, const Side& after, int32_t room,
                  const Renumbering& now, std::vector<Line>& lines) {
  const std::string where = after.label(room) + ": ";
  for (const DirectionInfo& d : DIRECTIONS) {
    const Room& a = before[was];
    const Room& b = after[room];
    const int32_t oldTarget = a.*d.exit;
    const int32_t moved = before.defined(oldTarget) ? now[oldTarget] : -1;
    const int32_t expected = moved >= 0 ? moved : oldTarget;  // in the new numbers
    const int32_t target = b.*d.exit;
    const std::string exit = std::string(d.exitKey);
    if (expected != target || (oldTarget != NO_EXIT && before.defined(oldTarget) && moved < 0)) {
      if (oldTarget == NO_EXIT) {
        lines.push_back({room, where + "exit " + exit + " to " + after.label(target) + " added"});
      } else if (target == NO_EXIT) {
        lines.push_back(
            {room, where + "exit " + exit + " to " + before.label(oldTarget) + " removed"});
      } else {
        lines.push_back({room, where + "exit " + exit + ": " + before.label(oldTarget) + " → " +
                                   after.label(target)});
      }
    }
    const bool hadDoor = a.*d.doorExists, hasDoor = b.*d.doorExists;
    if (!hadDoor && hasDoor) {
      lines.push_back(
          {room, where + "door on " + exit + " added: " + singleQuoted(b.*d.doorName) +
                     (b.*d.key != NO_EXIT ? ", key " + std::to_string(b.*d.key) : std::string())});
    } else if (hadDoor && !hasDoor) {
      lines.push_back({room, where + "door on " + exit + " removed"});
    } else if (hadDoor && hasDoor) {
      if (a.*d.doorName != b.*d.doorName)
        lines.push_back(
            {room, where + "door on " + exit + ": " + changed(a.*d.doorName, b.*d.doorName)});
      if (a.*d.key != b.*d.key) {
        lines.push_back({room, where + "key of the door on " + exit + ": " +
                                   std::to_string(a.*d.key) + " → " + std::to_string(b.*d.key)});
      }
    }
  }
}

void compareRoom(const Side& before, int32_t was, const Side& after, int32_t room,
                 const Renumbering& now, std::vector<Line>& lines) {
  const Room& a = before[was];
  const Room& b = after[room];
  if (was != room) lines.push_back({was, before.label(was) + " is now " + roomName(room)});
  const std::string where = after.label(room) + ": ";
  if (a.name != b.name) lines.push_back({room, where + "Name " + changed(a.name, b.name)});
  if (a.description != b.description) {
    lines.push_back(
        {room, where + "Description " + changed(oneLine(a.description), oneLine(b.description))});
  }
  if (a.sector != b.sector)
    lines.push_back({room, where + "Sector " + changed(a.sector, b.sector)});
  compareExits(before, was, after, room, now, lines);
}

// A finding as a key that stays when lines move and rooms are renumbered.
using FindingKey = std::tuple<std::string, int32_t, std::string>;

std::vector<std::pair<FindingKey, const Diagnostic*>> findingsOf(const CheckedFile& file,
                                                                 const Options& options,
                                                                 const Renumbering* now) {
  std::vector<std::pair<FindingKey, const Diagnostic*>> found;
  for (const Diagnostic& d : file.check.diagnostics) {
    if (options.severityOf(d.check) == Severity::Off) continue;
    int32_t room = d.subject.room;
    if (now != nullptr && isValidRoom(room) && (*now)[room] >= 0) room = (*now)[room];
    found.push_back({{std::string(d.name()), room, d.subject.what}, &d});
  }
  return found;
}

// The findings of `from` whose keys `other` lacks, as "new: zone.txt:11: warning: ...".
void addUnmatched(const std::vector<std::pair<FindingKey, const Diagnostic*>>& from,
                  const std::vector<std::pair<FindingKey, const Diagnostic*>>& other,
                  const CheckedFile& file, const Options& options, const char* what,
                  std::vector<std::string>& lines) {
  for (const auto& finding : from) {
    const FindingKey& key = finding.first;
    const bool matched =
        std::any_of(other.begin(), other.end(), [&](const auto& o) { return o.first == key; });
    if (matched) continue;
    Diagnostic alone = *finding.second;
    alone.notes.clear();
    std::ostringstream text;
    writeText(text, file.name, {&alone, options.severityOf(alone.check)}, false);
    std::string line = text.str();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(std::string(what) + line);
  }
}

}  // namespace

std::vector<std::string> zoneDifferences(const CheckedFile& beforeFile,
                                         const CheckedFile& afterFile, const Options& options) {
  const Side before{beforeFile}, after{afterFile};
  std::vector<std::string> lines;
  if (beforeFile.zone.zoneNumber != afterFile.zone.zoneNumber) {
    lines.push_back("ZoneNumber " + std::to_string(beforeFile.zone.zoneNumber) + " → " +
                    std::to_string(afterFile.zone.zoneNumber));
  }
  const Renumbering now = matchRooms(before, after);
  bool matched[MAX_ROOMS] = {};
  std::vector<Line> rooms;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!before.defined(r)) continue;
    if (now[r] < 0) {
      rooms.push_back({r, before.label(r) + " removed"});
      continue;
    }
    matched[now[r]] = true;
    compareRoom(before, r, after, now[r], now, rooms);
  }
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    if (!after.defined(r) || matched[r]) continue;
    rooms.push_back({r, after.label(r) + " added"});
    for (const DirectionInfo& d : DIRECTIONS) {
      const int32_t target = after[r].*d.exit;
      if (target != NO_EXIT)
        rooms.push_back({r, after.label(r) + ": exit " + std::string(d.exitKey) + " to " +
                                after.label(target)});
    }
  }
  std::stable_sort(rooms.begin(), rooms.end(),
                   [](const Line& a, const Line& b) { return a.room < b.room; });
  for (const Line& line : rooms) lines.push_back(line.text);

  const auto old = findingsOf(beforeFile, options, &now);
  const auto fresh = findingsOf(afterFile, options, nullptr);
  addUnmatched(fresh, old, afterFile, options, "new: ", lines);
  addUnmatched(old, fresh, beforeFile, options, "gone: ", lines);
  return lines;
}

int writeDiff(const Options& options, std::ostream& out, std::ostream& problems) {
  const std::vector<std::string> paths = options.files();
  const CheckedFile before = checkFile(paths[0]);
  const CheckedFile after = checkFile(paths[1]);
  bool unread = false;
  for (const CheckedFile* file : {&before, &after}) {
    if (file->readError == 0) continue;
    problems << readFailure(*file);
    unread = true;
  }
  if (unread) return 2;
  const std::vector<std::string> lines = zoneDifferences(before, after, options);
  for (const std::string& line : lines) out << line << "\n";
  return lines.empty() ? 0 : 1;
}

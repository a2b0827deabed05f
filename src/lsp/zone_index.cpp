// The workspace's zone files and their rooms, walked and read a slice at a time.
#include "lsp/zone_index.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "lsp/feature_text.h"
#include "lsp/file_uri.h"
#include "lsp/room_places.h"
#include "lsp/zone_analysis.h"
#include "platform/file_identity.h"
#include "zone/ascii_case.h"
#include "zone/zone_format.h"

namespace fs = std::filesystem;

namespace {

// A name longer than this is cut in the index: a symbol list shows no more.
constexpr std::size_t MOST_NAME_BYTES = 120;

std::string cutAtCharacter(std::string text, std::size_t most) {
  if (text.size() <= most) return text;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text + "…";
}

// A path as the index keys it, and as a URI's path reads: UTF-8, with '/' between its parts on
// every system.
std::string utf8Path(const fs::path& path) { return path.generic_u8string(); }

}  // namespace

bool isZoneFileName(std::string_view name) {
  constexpr std::string_view SUFFIX = ".zone";
  return name == "zone.txt" ||
         (name.size() > SUFFIX.size() && name.substr(name.size() - SUFFIX.size()) == SUFFIX);
}

std::vector<IndexedRoom> roomsOfZoneBytes(std::string_view bytes, PositionEncoding encoding,
                                          LoneCr loneCr) {
  const std::vector<LineParts> lines =
      splitLines(bytes, std::count(bytes.begin(), bytes.end(), '\n'));
  struct Seen {
    std::optional<std::size_t> first;
    int64_t line = 0;
    const LineParts* name = nullptr;
  } seen[MAX_ROOMS];
  int64_t editorLine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineParts& line = lines[i];
    if (line.applies) {
      Seen& room = seen[line.room];
      if (!room.first) {
        room.first = i;
        room.line = editorLine;
      }
      if (line.key->kind == KeyKind::Name) room.name = &line;  // the last Name line wins
    }
    // A lone CR ends a line of its own where the editor counts it so.
    ++editorLine;
    if (loneCr == LoneCr::EndsLine)
      editorLine += std::count(bytes.begin() + static_cast<std::ptrdiff_t>(line.start),
                               bytes.begin() + static_cast<std::ptrdiff_t>(line.end), '\r');
  }
  std::vector<IndexedRoom> rooms;
  for (int32_t r = 0; r < MAX_ROOMS; ++r) {
    const Seen& room = seen[r];
    if (!room.first) continue;
    std::string name = FREE_ROOM_NAME;
    if (room.name != nullptr)
      name = asUtf8(
          upToNul(bytes.substr(room.name->valueStart(), room.name->end - room.name->valueStart())));
    const std::string label = std::to_string(r) + " " + cutAtCharacter(name, MOST_NAME_BYTES);
    const auto [from, to] = roomNamePlace(lines[*room.first]);
    rooms.push_back({r, label, asciiLowered(label), room.line,
                     unitsOf(bytes.substr(from, to - from), encoding)});
  }
  return rooms;
}

void ZoneIndex::start(std::vector<fs::path> folders, PositionEncoding encoding, LoneCr loneCr,
                      Log log) {
  folders_ = std::move(folders);
  encoding_ = encoding;
  loneCr_ = loneCr;
  log_ = std::move(log);
  // A walk under way walked other folders: it starts again.
  walking_ = false;
  pending_.clear();
  listing_.reset();
  rescan();
}

void ZoneIndex::rescan() {
  if (walking_ || folders_.empty()) return;
  walking_ = true;
  cut_ = false;
  entries_ = 0;
  found_.clear();
  listed_.clear();
  pending_.clear();
  for (const fs::path& folder : folders_) pending_.push_back({folder, folder});
}

void ZoneIndex::fileChanged(const fs::path& path, bool deleted) {
  if (deleted) {
    drop(utf8Path(path));
    return;
  }
  if (!isZoneFileName(utf8Path(path.filename()))) return;
  for (const fs::path& folder : folders_) {
    const fs::path inside = path.lexically_relative(folder);
    if (inside.empty()) continue;
    // Within the folder, and in none that a walk passes over.
    bool walked = true;
    for (const fs::path& part : inside) walked = walked && utf8Path(part).rfind('.', 0) != 0;
    if (!walked) continue;
    toRead_.emplace_back(path, folder);
    return;
  }
}

bool ZoneIndex::work(Clock::time_point until) {
  while (busy() && Clock::now() < until) step();
  return busy();
}

void ZoneIndex::step() {
  if (!toRead_.empty()) {
    const auto [path, root] = toRead_.back();
    toRead_.pop_back();
    read(path, root);
    return;
  }
  std::error_code error;
  if (listing_ != nullptr) {
    fs::directory_iterator& at = *listing_;
    if (at == fs::directory_iterator()) {
      listing_.reset();
      return;
    }
    const fs::directory_entry entry = *at;
    at.increment(error);
    if (error) listing_.reset();
    visit(entry, listingRoot_);
    return;
  }
  if (!pending_.empty()) {
    const Folder folder = pending_.back();
    pending_.pop_back();
    // A folder met again by another way (a link the system does not show as one, a junction)
    // is listed once: a loop ends there.
    const std::string identity = fileIdentity(folder.path);
    if (!identity.empty() && !listed_.insert(identity).second) return;
    listing_ = std::make_unique<fs::directory_iterator>(
        folder.path, fs::directory_options::skip_permission_denied, error);
    listingRoot_ = folder.root;
    if (error) {
      listing_.reset();
      tell(utf8Path(folder.path), unreadZoneFile(utf8Path(folder.path), error.message()));
    }
    return;
  }
  if (walking_) endWalk();
}

void ZoneIndex::visit(const fs::directory_entry& entry, const fs::path& root) {
  if (++entries_ > MOST_ENTRIES) {
    cut_ = true;
    pending_.clear();
    listing_.reset();
    tell("", workspaceCut(MOST_FILES, MOST_ROOMS, MOST_ENTRIES));
    return;
  }
  std::error_code error;
  const fs::file_status own = entry.symlink_status(error);
  const std::string name = utf8Path(entry.path().filename());
  const std::string path = utf8Path(entry.path());
  if (fs::is_symlink(own)) {
    // A link to a folder is not followed, as links can loop; a link to a zone file is read.
    const fs::file_status target = entry.status(error);
    if (error) {
      if (isZoneFileName(name)) tell(path, unreadZoneFile(path, error.message()));
      return;
    }
    if (!fs::is_regular_file(target) || !isZoneFileName(name)) return;
  } else if (fs::is_directory(own)) {
    // The tools' own folders (.git, .vscode) hold no zones.
    if (name.empty() || name[0] != '.') pending_.push_back({root, entry.path()});
    return;
  } else if (!fs::is_regular_file(own) || !isZoneFileName(name)) {
    return;  // a FIFO named zone.txt is never opened: it would block
  }
  if (files_.count(path) == 0 && files_.size() + toRead_.size() >= MOST_FILES) {
    cut_ = true;
    tell("", workspaceCut(MOST_FILES, MOST_ROOMS, MOST_ENTRIES));
    return;
  }
  found_.insert(path);
  const auto modified = fs::last_write_time(entry.path(), error);
  const auto size = fs::file_size(entry.path(), error);
  const auto known = files_.find(path);
  if (known != files_.end() && known->second.modified == modified && known->second.size == size)
    return;
  toRead_.emplace_back(entry.path(), root);
}

void ZoneIndex::read(const fs::path& path, const fs::path& root) {
  const std::string key = utf8Path(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::is_regular_file(status)) {
    // Gone since it was found, or never a file to read.
    const bool gone = error == std::errc::no_such_file_or_directory || !fs::exists(status);
    if (!gone) tell(key, unreadZoneFile(key, error ? error.message() : "not a regular file"));
    drop(key);
    return;
  }
  IndexedFile file;
  file.modified = fs::last_write_time(path, error);
  file.size = fs::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int why = errno;
    tell(key, unreadZoneFile(key, std::strerror(why)));
    drop(key);
    return;
  }
  // The first MAX_ZONE_LINES lines, which are all the emulator reads, within MOST_BYTES.
  std::string bytes;
  std::vector<char> block(64 * 1024);
  int64_t lines = 0;
  while (bytes.size() < MOST_BYTES && lines < MAX_ZONE_LINES) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const std::size_t from = bytes.size();
    bytes.append(block.data(), std::min(got, MOST_BYTES - from));
    for (std::size_t i = from; i < bytes.size(); ++i) {
      if (bytes[i] != '\n' || ++lines < MAX_ZONE_LINES) continue;
      bytes.resize(i + 1);
      break;
    }
  }
  file.uri = fileUriOf(key);
  file.shown = path.lexically_relative(root).generic_u8string();
  file.rooms = roomsOfZoneBytes(bytes, encoding_, loneCr_);
  drop(key);
  if (rooms_ + file.rooms.size() > MOST_ROOMS) {
    cut_ = true;
    tell("", workspaceCut(MOST_FILES, MOST_ROOMS, MOST_ENTRIES));
    return;
  }
  rooms_ += file.rooms.size();
  files_[key] = std::move(file);
}

void ZoneIndex::drop(const std::string& path) {
  const auto found = files_.find(path);
  if (found == files_.end()) return;
  rooms_ -= found->second.rooms.size();
  files_.erase(found);
}

void ZoneIndex::endWalk() {
  // A walk cut short has not seen every file: what it missed may still be there.
  if (!cut_) {
    std::vector<std::string> gone;
    for (const auto& [path, file] : files_)
      if (found_.count(path) == 0) gone.push_back(path);
    for (const std::string& path : gone) drop(path);
  }
  found_.clear();
  listed_.clear();
  walking_ = false;
  walked_ = Clock::now();
}

void ZoneIndex::tell(const std::string& key, const std::string& line) {
  // Said once each, and no more than a screenful in all.
  constexpr std::size_t MOST_TOLD = 100;
  if (told_.size() >= MOST_TOLD || !told_.insert(key).second) return;
  if (log_) log_(line);
}

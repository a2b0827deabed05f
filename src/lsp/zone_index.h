// The rooms of every zone file under the workspace's folders, read from disk without opening
// them in the editor, and kept up to date a little at a time: the walk through the folders
// and the reading of files go on in slices of time, so that no answer to an open document
// waits for them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/text_document.h"

// A room as the index keeps it.
struct IndexedRoom {
  int32_t room = 0;
  std::string label;    // "12 Mill Street", as the outline names it (UTF-8, the name cut short)
  std::string lowered;  // the label in ASCII lower case, for matching
  int64_t line = 0;     // the editor's line of the room's first line
  int64_t end = 0;      // the character where the room digits end on it
};

struct IndexedFile {
  std::string uri;
  std::string shown;  // the path from the folder it is in: "harbour/zone.txt"
  std::filesystem::file_time_type modified{};
  std::uintmax_t size = 0;
  std::vector<IndexedRoom> rooms;
};

// Whether a file of that name is a zone file: zone.txt, or a name ending in .zone.
bool isZoneFileName(std::string_view name);

// The rooms of a zone file's first bytes, with positions in `encoding` for an editor that
// holds lone CRs as `loneCr` says. `bytes` may stop short of the file's end: past line 1000
// the emulator reads nothing.
std::vector<IndexedRoom> roomsOfZoneBytes(std::string_view bytes, PositionEncoding encoding,
                                          LoneCr loneCr);

class ZoneIndex {
 public:
  using Clock = std::chrono::steady_clock;
  using Log = std::function<void(const std::string& line)>;

  // The bounds of the index: files, rooms in all (some 40 MB of them at most), directory
  // entries looked at in one walk, bytes read of each file.
  static constexpr std::size_t MOST_FILES = 20000;
  static constexpr std::size_t MOST_ROOMS = 200000;
  static constexpr std::size_t MOST_ENTRIES = 500000;
  static constexpr std::size_t MOST_BYTES = 1 << 20;

  // Starts a walk through `folders` (absolute paths); what is found is told to `log` once.
  void start(std::vector<std::filesystem::path> folders, PositionEncoding encoding, LoneCr loneCr,
             Log log);
  // Walks the folders again, reading the files that changed, new ones, and dropping the ones
  // gone, unless a walk is under way.
  void rescan();
  // The file `path` changed or was deleted on disk: it is read again, or dropped.
  void fileChanged(const std::filesystem::path& path, bool deleted);

  // Does the work left, slice by slice, until `until`; false when none is left.
  bool work(Clock::time_point until);
  bool busy() const { return walking_ || !toRead_.empty(); }
  // When the last walk ended, or the clock's epoch while none has.
  Clock::time_point walked() const { return walked_; }

  // The files indexed, by path (UTF-8, with / between its parts).
  const std::map<std::string, IndexedFile>& files() const { return files_; }

 private:
  struct Folder {
    std::filesystem::path root;
    std::filesystem::path path;
  };
  void step();
  void visit(const std::filesystem::directory_entry& entry, const std::filesystem::path& root);
  void read(const std::filesystem::path& path, const std::filesystem::path& root);
  void endWalk();
  void drop(const std::string& path);
  // Tells `line` to the log once.
  void tell(const std::string& key, const std::string& line);

  std::vector<std::filesystem::path> folders_;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  LoneCr loneCr_ = LoneCr::EndsLine;
  Log log_;

  std::map<std::string, IndexedFile> files_;
  std::size_t rooms_ = 0;  // in files_
  // The walk under way: the folders still to list, the one being listed, what it has found.
  bool walking_ = false, cut_ = false;
  std::vector<Folder> pending_;
  std::unique_ptr<std::filesystem::directory_iterator> listing_;
  std::filesystem::path listingRoot_;
  std::set<std::string> found_;
  std::set<std::string> listed_;  // the folders listed, by identity: each is listed once
  std::size_t entries_ = 0;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> toRead_;  // path, root
  Clock::time_point walked_{};
  std::set<std::string> told_;
};

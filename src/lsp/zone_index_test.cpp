/*
 * Checks the zone file index from single bytes up to whole folder trees, then the symbol matching
 * and file URI helpers next to it. Rooms are flattened to short strings, so one comparison covers
 * position, number and name. The folder tests build real trees in a temporary directory, start a
 * walk, call work() until nothing is left, and only then look at files(). Links, a FIFO and file
 * times come from the real file system.
 */
#include "lsp/zone_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "lsp/file_uri.h"
#include "lsp/workspace_symbols.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// "line:end label" for each room.
std::vector<std::string> shown(const std::vector<IndexedRoom>& rooms) {
  std::vector<std::string> out;
  for (const IndexedRoom& room : rooms)
    out.push_back(std::to_string(room.line) + ":" + std::to_string(room.end) + " " + room.label);
  return out;
}

// Positions are counted in UTF-16 units. With the default, a lone CR adds to the line number.
std::vector<std::string> roomsOf(const std::string& bytes, LoneCr loneCr = LoneCr::EndsLine) {
  return shown(roomsOfZoneBytes(bytes, PositionEncoding::Utf16, loneCr));
}

// Indexes `folder` to the end of its walk.
void walkAll(ZoneIndex& index, const fs::path& folder, std::vector<std::string>* log = nullptr) {
  // The index keeps this callback after walkAll() returns, and a later rescan() calls it again, so
  // `log` has to live as long as the index is worked.
  index.start({folder}, PositionEncoding::Utf16, LoneCr::EndsLine, [log](const std::string& line) {
    if (log != nullptr) log->push_back(line);
  });
  // The second bounds one slice, not the walk: work() returns true while anything is left, and the
  // loop goes on.
  while (index.work(ZoneIndex::Clock::now() + std::chrono::seconds(1))) {
  }
}

std::vector<std::string> labels(const ZoneIndex& index) {
  std::vector<std::string> out;
  // files() is a map keyed by path, so the labels come sorted by path whatever order the folders
  // were listed in.
  for (const auto& [path, file] : index.files())
    for (const IndexedRoom& room : file.rooms) out.push_back(file.shown + " " + room.label);
  return out;
}

}  // namespace

TEST(ZoneIndex, NamesEachRoomAsTheEmulatorLoadsIt) {
  const struct {
    std::string bytes;
    std::vector<std::string> expected;
  } cases[] = {
      {"ZoneNumber\t1\n0Name\tQuay\n1Name\tFish Market\n1Name\tFish Hall\n",
       {"1:1 0 Quay", "2:1 1 Fish Hall"}},                 // the last Name line wins
      {"Name\tQuay\n0Description\tx\n", {"0:4 0 Quay"}},   // room 0 without digits
      {"0Description\tx\n", {"0:1 0 ***FREE***"}},         // no Name line
      {"0Name\tCaf\xE9\x01\n", {"0:1 0 Caf\xC3\xA9"}},     // Latin-1 made UTF-8, controls left out
      {std::string("0Name\tA\0B\n", 10), {"0:1 0 A"}},     // the emulator stops at NUL
      {"5Name\tPast the lines\n", {}},                     // room 5 in a file of 1 line
      {"0Nmae\tQuay\n0North\t1\n", {"1:1 0 ***FREE***"}},  // a mistyped key sets nothing
      {"0Name\tA\rB\n1Name\tC\n", {"0:1 0 AB", "2:1 1 C"}},  // a lone CR ends a line
      {"0Name\tQuay", {}},                                   // an unended line is never read
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, roomsOf(c.bytes)) << c.bytes;
  EXPECT_EQ((std::vector<std::string>{"0:1 0 AB", "1:1 1 C"}),
            roomsOf("0Name\tA\rB\n1Name\tC\n", LoneCr::InLine));
  // A long name is cut, on a character's edge.
  const std::string longName = roomsOfZoneBytes("0Name\t" + std::string(119, 'x') + "\xC3\xA9\n",
                                                PositionEncoding::Utf16, LoneCr::EndsLine)[0]
                                   .label;
  // The name is 121 bytes and the cut falls at byte 120, the second byte of the last character.
  // The cut steps back to 119, dropping that character whole.
  EXPECT_EQ("0 " + std::string(119, 'x') + "…", longName);
}

TEST(ZoneIndex, KnowsZoneFilesByName) {
  for (const char* name : {"zone.txt", "harbour.zone", "a.b.zone"})
    EXPECT_TRUE(isZoneFileName(name));
  // The match is case-sensitive, and ".zone" fails because something must come before the suffix.
  for (const char* name : {"zone.txt~", ".zone", "zone", "Zone.txt", "notes.txt", "zone.txt.bak"})
    EXPECT_FALSE(isZoneFileName(name)) << name;
}

TEST(ZoneIndex, SkipsWhatItCannotReadAndSaysSoOnce) {
  TempDir dir;
  const fs::path root = dir.path();
  fs::create_directories(root / "harbour");
  writeFile((root / "harbour/zone.txt").string(), "0Name\tQuay\n1Name\tFish Market\n");
  writeFile((root / "castle.zone").string(), "0Name\tGate\n");
  writeFile((root / "notes.txt").string(), "0Name\tNot a zone\n");
  fs::create_directories(root / "zone.txt");  // a folder of that name: walked, never read
  writeFile((root / "zone.txt/inner.zone").string(), "0Name\tInner\n");
  fs::create_directories(root / ".git");
  writeFile((root / ".git/zone.txt").string(), "0Name\tTool's own\n");
  fs::create_directory_symlink(root, root / "harbour/loop");  // a loop through a link
  fs::create_symlink(root / "a.zone", root / "b.zone");       // links to each other
  fs::create_symlink(root / "b.zone", root / "a.zone");
  fs::create_symlink(root / "castle.zone", root / "linked.zone");  // a link to a zone file
  ASSERT_EQ(0, ::mkfifo((root / "fifo.zone").c_str(), 0600));      // would block if opened
  // 2 MB on one line: read as far as the bound, and no further.
  writeFile((root / "huge.zone").string(),
            "0Name\tHuge\n0Description\t" + std::string(2 << 20, 'x'));

  ZoneIndex index;
  std::vector<std::string> log;
  walkAll(index, root, &log);
  // huge.zone still gives room 0: its Name line ends within the bytes read, and that one LF is
  // enough for the room to be kept.
  EXPECT_EQ((std::vector<std::string>{"castle.zone 0 Gate", "harbour/zone.txt 0 Quay",
                                      "harbour/zone.txt 1 Fish Market", "huge.zone 0 Huge",
                                      "linked.zone 0 Gate", "zone.txt/inner.zone 0 Inner"}),
            labels(index));
  // The links that loop are told, once each, however often the folder is walked.
  ASSERT_EQ(2u, log.size());
  // The order of a directory listing is not fixed, so either link may be told first. The two
  // results differ only when exactly one message names a.zone.
  EXPECT_NE(log[0].find("/a.zone:"), log[1].find("/a.zone:")) << log[0] << "\n" << log[1];
  EXPECT_NE(std::string::npos, log[0].find("Too many levels of symbolic links")) << log[0];
  // A new walk forgets what it found and listed but not what it told, so meeting the same links
  // again adds nothing to the log.
  index.rescan();
  while (index.work(ZoneIndex::Clock::now() + std::chrono::seconds(1))) {
  }
  EXPECT_EQ(2u, log.size());
}

TEST(ZoneIndex, ReadsAgainWhatChangedAndDropsWhatWentOnANewWalk) {
  TempDir dir;
  const fs::path root = dir.path();
  writeFile((root / "zone.txt").string(), "0Name\tQuay\n");
  writeFile((root / "old.zone").string(), "0Name\tOld\n");
  ZoneIndex index;
  walkAll(index, root);
  EXPECT_EQ((std::vector<std::string>{"old.zone 0 Old", "zone.txt 0 Quay"}), labels(index));
  writeFile((root / "zone.txt").string(), "0Name\tWharf\n");
  // A walk skips a file only when both its time and its size are unchanged; here the size also
  // grows, from 11 to 12 bytes.
  fs::last_write_time(root / "zone.txt", fs::last_write_time(root / "zone.txt") +
                                             std::chrono::seconds(5));  // however coarse the clock
  // Nothing reports this removal; the file is dropped when the walk ends without having met it.
  fs::remove(root / "old.zone");
  writeFile((root / "new.zone").string(), "0Name\tNew\n");
  index.rescan();
  while (index.work(ZoneIndex::Clock::now() + std::chrono::seconds(1))) {
  }
  EXPECT_EQ((std::vector<std::string>{"new.zone 0 New", "zone.txt 0 Wharf"}), labels(index));
  // A change told by the client is read at once, without a walk.
  writeFile((root / "zone.txt").string(), "0Name\tPier\n");
  index.fileChanged(root / "zone.txt", false);
  // A deletion is taken at its word: new.zone is still on disk, yet its entry goes at once, before
  // work() is called.
  index.fileChanged(root / "new.zone", true);
  index.work(ZoneIndex::Clock::now() + std::chrono::seconds(1));
  EXPECT_EQ((std::vector<std::string>{"zone.txt 0 Pier"}), labels(index));
}

TEST(ZoneIndex, StopsAtItsBoundInAWorkspaceOfManyFiles) {
  TempDir dir;
  const fs::path root = dir.path();
  for (int i = 0; i < 3000; ++i) {
    // A hundred files to a folder: 250.zone goes into z2.
    const fs::path folder = root / ("z" + std::to_string(i / 100));
    fs::create_directories(folder);
    writeFile((folder / (std::to_string(i) + ".zone")).string(), "0Name\tRoom\n");
  }
  ZoneIndex index;
  index.start({root}, PositionEncoding::Utf16, LoneCr::EndsLine, nullptr);
  // Each slice of work ends in time, however much is left.
  int slices = 0;
  for (; index.busy(); ++slices) {
    const auto began = ZoneIndex::Clock::now();
    index.work(began + std::chrono::milliseconds(2));
    // The clock is looked at between steps, so a slice can overrun by the one step it has begun,
    // such as reading a file.
    EXPECT_LT(ZoneIndex::Clock::now() - began, std::chrono::milliseconds(200));
  }
  EXPECT_GT(slices, 1);
  // 3000 files of one room each stay below MOST_FILES and MOST_ROOMS, so the walk is not cut and
  // all are indexed.
  EXPECT_EQ(3000u, index.files().size());
}

TEST(WorkspaceSymbols, MatchByNumberNameOrLettersInOrder) {
  // A lower result is a closer match, and -1 is none: 0 for the room number itself, 1 for the
  // label's start, 2 for text further in, 3 for letters in order with gaps. An empty query matches
  // with 2.
  const struct {
    std::string label, query;
    int expected;
  } cases[] = {
      {"12 mill street", "12", 0},  {"12 mill street", "12 m", 1},  {"12 mill street", "mill", 2},
      {"112 mill street", "12", 2}, {"1 fish market", "fshmkt", 3}, {"1 fish market", "tuna", -1},
      {"1 fish market", "", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, matchOf(c.label, c.query)) << c.label << " / " << c.query;
}

TEST(FileUri, NamesThePathBothWays) {
  // Bytes outside ASCII are escaped one by one. '#' and '%' must be escaped too, or they would
  // read as a fragment or an escape on the way back.
  const struct {
    std::string path, uri;
  } cases[] = {
      {"/zones/harbour/zone.txt", "file:///zones/harbour/zone.txt"},
      {"/zones/my zone/caf\xC3\xA9.zone", "file:///zones/my%20zone/caf%C3%A9.zone"},
      {"/a#b/c%d", "file:///a%23b/c%25d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.uri, fileUriOf(c.path));
    EXPECT_EQ(c.path, pathOfFileUri(c.uri));
  }
  EXPECT_EQ("/zones/zone.txt", pathOfFileUri("file://localhost/zones/zone.txt"));
  // An empty path means the URI names no local file: another scheme, or a host other than
  // localhost.
  EXPECT_EQ("", pathOfFileUri("untitled:Untitled-1"));
  EXPECT_EQ("", pathOfFileUri("file://server/share/zone.txt"));
  EXPECT_EQ("caf\xC3\xA9.zone", fileNameOfUri("file:///zones/caf%C3%A9.zone"));
}

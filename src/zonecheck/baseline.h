// Baselines: the warnings a builder has accepted, recorded in a file so that zonecheck reports
// only those that are new. A warning is known by its zone file, its check, its room and what it
// names there (a direction, a key), never by its line, which moves with every edit elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zonecheck/diagnostic.h"

// One accepted warning; also the key by which a finding is matched.
struct BaselineEntry {
  std::string file;   // the zone file as zonecheck names it, control bytes escaped
  std::string check;  // the warning's name: "one-way-exit"
  int32_t room = -1;  // -1 when the warning is about no one room
  std::string what;   // "East", "Name", or what the finding names; may be empty
  int64_t line = 0;   // the entry's line in the baseline file, once read

  bool operator==(const BaselineEntry& other) const {
    return file == other.file && check == other.check && room == other.room && what == other.what;
  }
};

// The name by which the baseline file `baselinePath` knows the zone file `zonePath`: its path
// from the baseline's folder, both normalised, with / between its parts, so that a baseline
// matches its zones from whatever folder zonecheck runs in and however they are typed
// (world/town.txt and ./world/town.txt beside world/accepted.txt are both "town.txt").
std::string baselineName(const std::string& baselinePath, const std::string& zonePath);

// The key of `diagnostic`, found in the file that zonecheck names `fileName`.
BaselineEntry entryOf(const std::string& fileName, const Diagnostic& diagnostic);
// Its key, then the keys of the findings folded into it: a baseline accepts it when it holds
// them all, so that a new fault told only as its note is not hidden by an accepted one.
std::vector<BaselineEntry> entriesOf(const std::string& fileName, const Diagnostic& diagnostic);

// The most bytes a baseline file may hold: far more than any world's accepted warnings, and
// little enough that a wrong file named (a device, a dump) is refused before it fills memory.
constexpr std::size_t MAX_BASELINE_BYTES = std::size_t{64} << 20;
// "it is larger than 64 MiB, the most a baseline may hold": why such a file is refused.
extern const std::string BASELINE_TOO_LARGE;

// A baseline file's text: a head of comments, then one line for each entry, in order.
std::string baselineText(const std::vector<BaselineEntry>& entries);

// Reads the text of a baseline file; gives back "" or what is wrong with line N of it, as
// "line N: ...". Blank lines and lines opening with '#' are passed over.
std::string parseBaseline(const std::string& text, std::vector<BaselineEntry>& entries);

class Baseline {
 public:
  Baseline() = default;
  explicit Baseline(std::vector<BaselineEntry> entries);

  // Whether the warning `diagnostic` of `fileName` is accepted: the baseline holds all its
  // entries. Marks those it holds used.
  bool accepts(const std::string& fileName, const Diagnostic& diagnostic);
  // The entries for a file among `checkedFiles` that matched no warning, except those of the
  // warnings in `turnedOff`, which were not looked for.
  std::vector<BaselineEntry> stale(const std::vector<std::string>& checkedFiles,
                                   const std::vector<std::string>& turnedOff) const;
  // The first entry for each file that is not among `checkedFiles`, in the baseline's order.
  std::vector<BaselineEntry> otherFiles(const std::vector<std::string>& checkedFiles) const;

 private:
  std::vector<BaselineEntry> entries_;
  std::vector<bool> used_;
};

// "no warning of zone.txt matches this entry (one-way-exit, room 3, East) any more; the line can
// be dropped": the note at a stale entry's line.
std::string staleEntryMessage(const BaselineEntry& entry);

// "this baseline names files that this run did not check: hall.txt, tower.txt (by their paths
// from its folder)": the note at the first entry of `entries`, one for each such file.
std::string otherFilesMessage(const std::vector<BaselineEntry>& entries);

// zonecheck's own files. Its output goes to standard output, or with -o to the file named, which
// is written beside it first and put in its place whole, so that a reader (a browser showing
// the map, an editor's log) never sees half of it, and a failed run leaves the old one as it
// was. A link is written through, to the file it names; a file that is no regular file (a
// device such as /dev/null, a pipe) is written to as it is, as nothing can be put in its place.
// A baseline is read whole.
#pragma once

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/stream_output.h"

class OutputFile {
 public:
  // Output to the file `path`, or to `standardOutput` when `path` is empty.
  OutputFile(const std::string& path, StandardStream& standardOutput);
  // Output to the file `path` alone.
  explicit OutputFile(const std::string& path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes what a run that never finished wrote beside the file.
  ~OutputFile();

  std::ostream& stream();
  // False once a write has failed.
  bool good();
  // Flushes, and puts the file in place; gives back "" or what failed, for a message after
  // "zonecheck: ". Nothing can be written after.
  std::string finish();
  // Whether the output goes to standard output.
  bool toStandardOutput() const { return path_.empty(); }

 private:
  std::string path_;       // as named, for messages
  std::string place_;      // the file put in place: the path, or the file a link names
  std::string temporary_;  // beside place_, or "" when the file is written to directly
  StandardStream* standardOutput_ = nullptr;
  std::ofstream file_;
  int openError_ = 0;
  bool finished_ = false;
};

// Reads the whole of the file `path` into `text`; gives back 0, or the errno of the open or read
// that failed.
int readWholeFile(const std::string& path, std::string& text);

// The first of `inputs` that is the very file `output` names, by whatever path (a link, ./),
// or "": a run that wrote over a file it reads would leave the builder without the zone.
std::string inputOverwrittenBy(const std::string& output, const std::vector<std::string>& inputs);

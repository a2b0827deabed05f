// zonecheck's own files. Its output goes to standard output, or with -o to the file named, which
// is written beside it first and put in its place whole, so that a reader (a browser showing
// the map, an editor's log) never sees half of it, and a failed run leaves the old one as it
// was. The file beside it has a name of its own, made new, so that two runs at once never
// share it and a link planted under its name is never written through; it takes the old file's
// mode (and owner and group where the user may). A link, or a chain of them, is written
// through, to the file at its end; a file that is no regular file (a device such as /dev/null,
// a pipe) is written to as it is, as nothing can be put in its place.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_output.h"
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
  bool replaces_ = false;  // written beside place_ and put in its place, not written directly
  StandardStream* standardOutput_ = nullptr;
  FileOutput file_;
  std::ostream fileStream_{&file_};
  std::string openProblem_;  // why the file cannot be written, or ""
  bool finished_ = false;
};

// The first of `inputs` that is the very file `output` names, by whatever path (a link, ./),
// or "": a run that wrote over a file it reads would leave the builder without the zone.
std::string inputOverwrittenBy(const std::string& output, const std::vector<std::string>& inputs);

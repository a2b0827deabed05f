// The two readers of a zone file held to one reading.
#include "reader_agreement.h"

#include <cstdint>
#include <string_view>

#include "platform/text_reader.h"
#include "zone/zone_file.h"

namespace {

// Loads the same bytes into two ZoneFiles, one by counting and then reading, the other in a single
// pass, and words the first mismatch it meets: a failed read, then the counts, then the kept lines
// in order.
std::string differs(const char* what, int64_t passes, int64_t once) {
  return std::string(what) + ": " + std::to_string(passes) + " in two passes, " +
         std::to_string(once) + " in one";
}

}  // namespace

std::string readersDisagree(const std::string& bytes) {
  // Each pass opens the file anew: a reader of its own on the same bytes.
  TextReader counting, reading, once;
  counting.useBytes(bytes);
  reading.useBytes(bytes);
  once.useBytes(bytes);
  ZoneFile twoPasses, onePass;
  if (countZoneFile(counting, twoPasses) != 0 || readZoneLines(reading, twoPasses) != 0)
    return "the two passes cannot read it";
  if (readZoneOnce(once, onePass, SIZE_MAX) != 0) return "the one pass cannot read it";
  if (twoPasses.lineCount != onePass.lineCount)
    return differs("lines", twoPasses.lineCount, onePass.lineCount);
  if (twoPasses.characterCount != onePass.characterCount)
    return differs("characters", twoPasses.characterCount, onePass.characterCount);
  if (twoPasses.unterminated != onePass.unterminated)
    return differs("characters after the last LF", twoPasses.unterminated, onePass.unterminated);
  // The one pass runs with no line limit, so it may keep more lines and only fewer is a
  // difference. This also keeps the index into onePass.lines in range in the loop below.
  if (twoPasses.lines.size() > onePass.lines.size())
    return differs("kept lines", static_cast<int64_t>(twoPasses.lines.size()),
                   static_cast<int64_t>(onePass.lines.size()));
  for (std::size_t i = 0; i < twoPasses.lines.size(); ++i) {
    if (twoPasses.lines[i] != onePass.lines[i]) return "line " + std::to_string(i + 1);
  }
  return "";
}

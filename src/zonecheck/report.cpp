// zonecheck's findings in the compilers' text form.
#include "zonecheck/report.h"

#include <algorithm>

#include "zone/display_text.h"

namespace {

// The escape sequences GCC colours its diagnostics with.
constexpr const char* BOLD = "\033[01m\033[K";
constexpr const char* RED = "\033[01;31m\033[K";
constexpr const char* MAGENTA = "\033[01;35m\033[K";
constexpr const char* CYAN = "\033[01;36m\033[K";
constexpr const char* PLAIN = "\033[m\033[K";

// Ends each painted piece with PLAIN, so that no colour runs on into the text after it. Without
// colour the text passes unchanged, which lets writeLine serve both cases.
struct Painter {
  bool color;
  std::string operator()(const char* colour, const std::string& text) const {
    return color ? colour + text + PLAIN : text;
  }
};

// The message itself is never painted. An empty tag leaves out the brackets too, as for notes and
// for errors that no option made.
void writeLine(std::ostream& out, const Painter& paint, const std::string& location,
               const char* colour, const char* kind, const std::string& message,
               const std::string& tag) {
  out << paint(BOLD, location + ":") << " " << paint(colour, std::string(kind) + ": ") << message;
  if (!tag.empty()) out << " [" << paint(colour, tag) << "]";
  out << "\n";
}

}  // namespace

// The results point into `diagnostics` and the lists folded inside it, so these must outlive the
// report and stay unchanged.
std::vector<Reported> selectReported(const std::vector<Diagnostic>& diagnostics,
                                     const Options& options) {
  std::vector<Reported> report;
  bool unfolded = false;
  for (const Diagnostic& diagnostic : diagnostics) {
    const Severity severity = options.severityOf(diagnostic.check);
    if (severity == Severity::Off && !diagnostic.folded.empty()) {
      // Its notes are not shown: what they told is told on its own, where turned on.
      for (const Reported& alone : selectReported(diagnostic.folded, options))
        report.push_back(alone);
      unfolded = true;
    }
    // Comes after the unfolding, so a diagnostic that is off can still bring in others. --quiet
    // drops plain warnings only; a promoted one counts as an error and stays.
    if (severity == Severity::Off || (options.quiet && severity == Severity::Warning)) continue;
    report.push_back({&diagnostic, severity});
  }
  // Unfolded findings were added at the place of the one they were folded into, though their own
  // lines may lie elsewhere. The stable sort restores line order and keeps findings on the same
  // line in the order they had.
  if (unfolded) {
    std::stable_sort(report.begin(), report.end(), [](const Reported& a, const Reported& b) {
      return a.diagnostic->line < b.diagnostic->line;
    });
  }
  return report;
}

void writeText(std::ostream& out, const std::string& fileName, const Reported& reported,
               bool color) {
  const Painter paint{color};
  const Diagnostic& diagnostic = *reported.diagnostic;
  const std::string file = displayText(fileName, Controls::Escape);
  const std::string name(diagnostic.name());
  switch (reported.severity) {
    case Severity::Error:
      writeLine(out, paint, file + ":" + std::to_string(diagnostic.line), RED, "error",
                diagnostic.message, "");
      break;
    case Severity::Promoted:
      writeLine(out, paint, file + ":" + std::to_string(diagnostic.line), RED, "error",
                diagnostic.message, "-Werror=" + name);
      break;
    // Off is listed so that the switch names every severity; selectReported never passes it on.
    case Severity::Warning:
    case Severity::Off:
      writeLine(out, paint, file + ":" + std::to_string(diagnostic.line), MAGENTA, "warning",
                diagnostic.message, "-W" + name);
      break;
  }
  for (const Note& note : diagnostic.notes)
    writeLine(out, paint, file + ":" + std::to_string(note.line), CYAN, "note", note.message, "");
}

void writeNote(std::ostream& out, const std::string& location, const std::string& message,
               bool color) {
  writeLine(out, Painter{color}, location, CYAN, "note", message, "");
}

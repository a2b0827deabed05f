// Quick fixes for the findings that know their fix.
#include "lsp/quick_fixes.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lsp/diagnostics.h"
#include "lsp/feature_text.h"
#include "zone/ascii_case.h"
#include "zone/directions.h"
#include "zone/zone_format.h"

namespace {

// U+FEFF in UTF-8, three bytes long; the fixes below use its size to step over it.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Collects the fixes for a single line. Each check works on the text as it stands, not as another
// fix would leave it, and adds at most one fix. The object holds references into the document, so
// it must not outlive it, and `fixes` moves the result out, so it is called once.
class Fixer {
 public:
  Fixer(const ZoneDocument& document, std::size_t index)
      : document_(document), line_(document_.lines()[index]) {}

  std::vector<LineFix> fixes() {
    fixKey();
    fixMissingTab();
    fixDoorFlag();
    fixTrailingCr();
    addWayBack();
    return std::move(found_);
  }

 private:
  // `from` and `to` are byte offsets into the whole document, not into the line, and `to` is
  // exclusive. Equal offsets make an insertion, and an empty `text` makes a deletion.
  void add(Check check, const std::string& title, std::size_t from, std::size_t to,
           const std::string& text) {
    found_.push_back({check, title, from, to, text});
  }

  std::string_view bytes() const { return document_.bytes(line_.start, line_.end); }
  std::string shown(std::string_view text) const { return "'" + asUtf8(text) + "'"; }

  // Whether `beforeTab` followed by a TAB would be a line the emulator understands.
  static bool understood(std::string_view beforeTab) {
    // The TAB is put back because splitZoneLine takes a line with its separator, while callers
    // pass only what stands before it.
    const std::string asLine = std::string(beforeTab) + '\t';
    const ZoneLine split = splitZoneLine(asLine);
    return split.roomKey != nullptr || split.isZoneNumberLine;
  }

  // Looks for the reason a line with a TAB has no known key: a byte order mark, a number before
  // ZoneNumber, leading blanks, then a mistyped key. The first that fits ends the search, so one
  // line never gets two competing key fixes.
  void fixKey() {
    if (line_.key != nullptr || line_.zoneNumber || !line_.hasTab()) return;
    const std::string_view beforeTab = document_.bytes(line_.start, line_.tab);
    // The test for emptiness must come first, because the first character of an empty view may not
    // be read. Lines that begin with '#' get no key fix.
    if (beforeTab.empty() || beforeTab[0] == '#') return;
    if (beforeTab.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
      // The fix is offered only if removing the mark is enough to make the line understood. Either
      // way the search ends here.
      if (understood(beforeTab.substr(BYTE_ORDER_MARK.size())))
        add(Check::UnknownKey, "Remove the byte order mark", line_.start,
            line_.start + BYTE_ORDER_MARK.size(), "");
      return;
    }
    const std::string_view key = document_.bytes(line_.digitsEnd, line_.tab);
    if (key == "ZoneNumber") {
      add(Check::UnknownKey, "Remove the room number before ZoneNumber", line_.start,
          line_.digitsEnd, "");
      return;
    }
    // A `start` of 0 means there are no leading blanks, and npos means there is nothing but
    // blanks. With two blanks before the number `start` is 2, and those two bytes are deleted.
    if (const std::size_t start = beforeTab.find_first_not_of(" \t");
        start != 0 && start != std::string_view::npos && understood(beforeTab.substr(start))) {
      add(Check::UnknownKey, "Remove the blanks before the room number", line_.start,
          line_.start + start, "");
      return;
    }
    // The key is looked up only as far as its first NUL, but the edit replaces everything up to
    // the TAB, so bytes behind a NUL go too. An empty `meant` means no likely key was found.
    const std::string meant = meantKey(upToNul(key), line_.digitsEnd > line_.start);
    if (meant.empty()) return;
    add(Check::UnknownKey, "Change " + shown(key) + " to " + shown(meant), line_.digitsEnd,
        line_.tab, meant);
  }

  void fixMissingTab() {
    if (line_.hasTab()) return;
    std::string_view rest = bytes();
    std::size_t skip = 0;
    if (rest.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) skip = BYTE_ORDER_MARK.size();
    // Only the first blank is tried as the separator, and what stands before it must be understood
    // as a key. A byte order mark is skipped for that test but not removed: `blank` still counts
    // from the line's start.
    const std::size_t blank = rest.find(' ', skip);
    if (blank == std::string_view::npos || !understood(rest.substr(skip, blank - skip))) return;
    const std::size_t after = rest.find_first_not_of(' ', blank);
    // The whole run of blanks becomes one TAB: if the key ends at byte 9 and two blanks follow,
    // bytes 9 and 10 are replaced. When nothing follows the blanks, the edit runs to the line's
    // end and leaves an empty value.
    add(Check::MissingTab, "Put a TAB between key and value", line_.start + blank,
        after == std::string_view::npos ? line_.end : line_.start + after, "\t");
  }

  void fixDoorFlag() {
    if (line_.key == nullptr || line_.key->kind != KeyKind::DoorFlag) return;
    // CRs at the end are left out of the value here, because fixTrailingCr deals with them. A
    // value of True followed by a CR thus gets only that fix, and the edits of the two never
    // overlap.
    std::size_t end = line_.end;
    const std::string& text = document_.text().text();
    while (end > line_.valueStart() && text[end - 1] == '\r') --end;
    const std::string_view value = document_.bytes(line_.valueStart(), end);
    if (value == "True") return;
    // Only a value that plainly meant True: another case, blanks around it.
    std::string plain;
    // Blanks and TABs are dropped and letters lowered before comparing, so " TRUE " is compared as
    // "true" and gets the fix, while "yes" or "1" gets none.
    for (const char c : value) {
      if (c == ' ' || c == '\t') continue;
      plain += asciiLowered(c);
    }
    if (plain != "true") return;
    add(Check::DoorFlagValue, "Change " + shown(value) + " to 'True'", line_.valueStart(), end,
        "True");
  }

  void fixTrailingCr() {
    if (!line_.hasTab()) return;
    const std::string& text = document_.text().text();
    // The walk back stops at the value's start, so a value made of CRs alone is emptied but its
    // TAB stays.
    std::size_t end = line_.end;
    while (end > line_.valueStart() && text[end - 1] == '\r') --end;
    if (end == line_.end) return;
    add(Check::TrailingCr, "Remove the CR at the value's end", end, line_.end, "");
  }

  // For an exit from room 12 into room 30, offers a line that gives room 30 the opposite exit with
  // the value 12. The tests run from the line itself to the target room, and any that fails means
  // no fix.
  void addWayBack() {
    const DirectionInfo* direction = LineParts::exitOf(line_.key);
    if (direction == nullptr || !line_.applies) return;
    const Analysis& analysis = document_.analysis();
    const int32_t room = line_.room;
    const int32_t target = textToInt(upToNul(document_.value(line_)));
    // Only the exit that counts, the last one set, and only into a room with no way back.
    if (analysis.rooms[room].*direction->exit != target || target == room ||
        !document_.defined(target))
      return;
    const DirectionInfo& back = oppositeOf(*direction);
    // Any exit already set in the opposite direction rules the fix out, even one that leads to a
    // third room, since the added line would override it. `target` indexes the rooms only after
    // defined() has accepted it.
    if (analysis.rooms[target].*back.exit != NO_EXIT) return;
    // One line more must not push the last line past the lines the emulator reads.
    if (analysis.lineCount >= MAX_ZONE_LINES) return;
    const std::vector<std::size_t> lines = document_.linesOf(target);
    if (lines.empty()) return;
    const LineParts& last = document_.lines()[lines.back()];
    const std::string& text = document_.text().text();
    const bool crlf = last.end < text.size() && text[last.end] == '\r';
    const std::size_t next = last.end + (crlf ? 2 : 1);
    const std::string added = std::to_string(target) + std::string(back.exitKey) + "\t" +
                              std::to_string(room) + (crlf ? "\r\n" : "\n");
    // The edit is an insertion beside the target room's lines, so it can lie far from the line
    // that offers it.
    add(Check::OneWayExit,
        "Add the way back: " + std::string(back.exitKey) + " of room " + std::to_string(target) +
            " to room " + std::to_string(room),
        next, next, added);
  }

  const ZoneDocument& document_;
  const LineParts& line_;
  std::vector<LineFix> found_;
};

}  // namespace

std::vector<LineFix> lineFixes(const ZoneDocument& document, std::size_t index) {
  // Callers may pass an index computed from a finding's line number. A number of 0 would wrap
  // round to a huge index, and this test answers it with no fixes.
  if (index >= document.lines().size()) return {};
  return Fixer(document, index).fixes();
}

// The line index paired with each fix is not needed here, because the edits carry document
// offsets. They all go under the one document's uri and refer to the text before any of them is
// made.
Json fixAction(const Locator& at, const std::string& title, const char* kind,
               const std::vector<std::pair<std::size_t, const LineFix*>>& fixes,
               const std::vector<const Diagnostic*>& fixed, bool preferred) {
  const ZoneDocument& document = at.document();
  Json diagnostics = Json::array();
  for (const Diagnostic* diagnostic : fixed) diagnostics.push_back(diagnosticJson(at, *diagnostic));
  Json edits = Json::array();
  for (const auto& [index, fix] : fixes)
    edits.push_back(textEdit(at, fix->from, fix->to, fix->text));
  Json changes = Json::object();
  changes[document.uri()] = std::move(edits);
  Json action = {{"title", title},
                 {"kind", kind},
                 {"diagnostics", std::move(diagnostics)},
                 {"edit", {{"changes", std::move(changes)}}}};
  // The member is left out when the action is not preferred, not set to false.
  if (preferred) action["isPreferred"] = true;
  return action;
}

std::vector<const Diagnostic*> diagnosticsAt(const ZoneDocument& document, Check check,
                                             std::size_t index) {
  std::vector<const Diagnostic*> found;
  for (const Diagnostic& diagnostic : document.analysis().diagnostics)
    if (diagnostic.check == check && diagnostic.line == static_cast<int64_t>(index) + 1)
      found.push_back(&diagnostic);
  return found;
}

Json quickFixes(const Locator& at, std::size_t from, std::size_t to) {
  Json actions = Json::array();
  const ZoneDocument& document = at.document();
  const std::size_t first = document.lineAt(from);
  const std::size_t last = document.lineAt(to);
  // The line that holds `to` is included, so an empty range still covers one line.
  for (std::size_t i = first; i <= last && i < document.lines().size(); ++i) {
    const std::vector<LineFix> fixes = lineFixes(document, i);
    for (const LineFix& fix : fixes) {
      const std::vector<const Diagnostic*> fixed = diagnosticsAt(document, fix.check, i);
      actions.push_back(fixAction(at, fix.title, QUICK_FIX_KIND, {{i, &fix}}, fixed, true));
    }
    // A finding told once for several lines: one fix that mends it on all of them.
    std::deque<std::vector<LineFix>> others;  // where `everywhere` points
    for (const LineFix& fix : fixes) {
      for (const Diagnostic* diagnostic : diagnosticsAt(document, fix.check, i)) {
        if (diagnostic->alsoOn.empty()) continue;
        std::vector<std::pair<std::size_t, const LineFix*>> everywhere = {{i, &fix}};
        for (const int64_t number : diagnostic->alsoOn) {
          const auto index = static_cast<std::size_t>(number - 1);
          // `everywhere` keeps pointers to these fixes until fixAction reads them, so they are
          // stored in `others`, not in a temporary. Adding to the end of a deque leaves references
          // to its elements valid.
          others.push_back(lineFixes(document, index));
          for (const LineFix& other : others.back()) {
            // The title has to match as well as the check: a line with 'TRUE' is not joined to a
            // fix titled for 'true'.
            if (other.check != fix.check || other.title != fix.title) continue;
            everywhere.emplace_back(index, &other);
            break;
          }
        }
        // With no other line to mend, the action would only repeat the single fix offered above.
        if (everywhere.size() < 2) continue;
        actions.push_back(fixAction(at, onEveryLineTitle(fix.title, everywhere.size()),
                                    QUICK_FIX_KIND, everywhere, {diagnostic}, false));
      }
    }
  }
  return actions;
}

// Quick fixes for the findings that know their fix.
#include "lsp/quick_fixes.h"

#include <string>
#include <string_view>

#include "lsp/diagnostics.h"
#include "zone/ascii_case.h"
#include "zone/directions.h"
#include "zone/zone_format.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

class Fixer {
 public:
  Fixer(const Locator& at, std::size_t index)
      : at_(at), document_(at.document()), index_(index), line_(document_.lines()[index]) {}

  void addTo(Json& actions) {
    fixKey();
    fixMissingTab();
    fixDoorFlag();
    fixTrailingCr();
    addWayBack();
    for (Json& action : found_) actions.push_back(std::move(action));
  }

 private:
  // One action with one edit; `check` names the diagnostic it fixes, when one stands here.
  void add(Check check, const std::string& title, std::size_t from, std::size_t to,
           const std::string& text) {
    Json diagnostics = Json::array();
    for (const Diagnostic& diagnostic : document_.analysis().diagnostics) {
      if (diagnostic.check == check && diagnostic.line == static_cast<int64_t>(index_) + 1)
        diagnostics.push_back(diagnosticJson(at_, diagnostic));
    }
    Json changes = Json::object();
    changes[document_.uri()] = Json::array({textEdit(at_, from, to, text)});
    found_.push_back({{"title", title},
                      {"kind", QUICK_FIX_KIND},
                      {"diagnostics", std::move(diagnostics)},
                      {"isPreferred", true},
                      {"edit", {{"changes", std::move(changes)}}}});
  }

  std::string_view bytes() const { return document_.bytes(line_.start, line_.end); }
  std::string shown(std::string_view text) const { return "'" + asUtf8(text) + "'"; }

  // Whether `beforeTab` followed by a TAB would be a line the emulator understands.
  static bool understood(std::string_view beforeTab) {
    const std::string asLine = std::string(beforeTab) + '\t';
    const ZoneLine split = splitZoneLine(asLine);
    return split.roomKey != nullptr || split.isZoneNumberLine;
  }

  void fixKey() {
    if (line_.key != nullptr || line_.zoneNumber || !line_.hasTab()) return;
    const std::string_view beforeTab = document_.bytes(line_.start, line_.tab);
    if (beforeTab.empty() || beforeTab[0] == '#') return;
    if (beforeTab.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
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
    if (const std::size_t start = beforeTab.find_first_not_of(" \t");
        start != 0 && start != std::string_view::npos && understood(beforeTab.substr(start))) {
      add(Check::UnknownKey, "Remove the blanks before the room number", line_.start,
          line_.start + start, "");
      return;
    }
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
    const std::size_t blank = rest.find(' ', skip);
    if (blank == std::string_view::npos || !understood(rest.substr(skip, blank - skip))) return;
    const std::size_t after = rest.find_first_not_of(' ', blank);
    add(Check::MissingTab, "Put a TAB between key and value", line_.start + blank,
        after == std::string_view::npos ? line_.end : line_.start + after, "\t");
  }

  void fixDoorFlag() {
    if (line_.key == nullptr || line_.key->kind != KeyKind::DoorFlag) return;
    std::size_t end = line_.end;
    const std::string& text = document_.text().text();
    while (end > line_.valueStart() && text[end - 1] == '\r') --end;
    const std::string_view value = document_.bytes(line_.valueStart(), end);
    if (value == "True") return;
    // Only a value that plainly meant True: another case, blanks around it.
    std::string plain;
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
    std::size_t end = line_.end;
    while (end > line_.valueStart() && text[end - 1] == '\r') --end;
    if (end == line_.end) return;
    add(Check::TrailingCr, "Remove the CR at the value's end", end, line_.end, "");
  }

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
    add(Check::OneWayExit,
        "Add the way back: " + std::string(back.exitKey) + " of room " + std::to_string(target) +
            " to room " + std::to_string(room),
        next, next, added);
  }

  const Locator& at_;
  const ZoneDocument& document_;
  std::size_t index_;
  const LineParts& line_;
  Json found_ = Json::array();
};

}  // namespace

Json quickFixes(const Locator& at, std::size_t from, std::size_t to) {
  Json actions = Json::array();
  const ZoneDocument& document = at.document();
  const std::size_t first = document.lineAt(from);
  const std::size_t last = document.lineAt(to);
  for (std::size_t i = first; i <= last && i < document.lines().size(); ++i)
    Fixer(at, i).addTo(actions);
  return actions;
}

Json codeActions(const Locator& at, std::size_t from, std::size_t to, const Json* params) {
  // Only quick fixes are offered; a client that asks for other kinds only gets none.
  if (const Json* only = member(member(params, "context"), "only"); only != nullptr) {
    bool wanted = !only->is_array();
    if (only->is_array())
      for (const Json& kind : *only)
        wanted =
            wanted || (kind.is_string() && kind.get_ref<const std::string&>() == QUICK_FIX_KIND);
    if (!wanted) return Json::array();
  }
  return quickFixes(at, from, to);
}

// The code actions: quick fixes and fix all.
#include "lsp/code_actions.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lsp/feature_text.h"
#include "lsp/quick_fixes.h"

namespace {

// Whether a kind asked for takes in `kind`: it is the kind, or a kind above it ("source" takes
// in "source.fixAll").
bool takesIn(const std::string& asked, const std::string& kind) {
  return kind == asked || (kind.size() > asked.size() &&
                           kind.compare(0, asked.size(), asked) == 0 && kind[asked.size()] == '.');
}

}  // namespace

Json fixAll(const Locator& at) {
  const ZoneDocument& document = at.document();
  // Only the lines whose findings zonecheck tells: where each finding stands, and the other
  // lines it names.
  std::set<std::pair<Check, int64_t>> told;
  for (const Diagnostic& diagnostic : document.analysis().diagnostics) {
    if (diagnostic.check == Check::OneWayExit) continue;
    told.insert({diagnostic.check, diagnostic.line});
    for (const int64_t line : diagnostic.alsoOn) told.insert({diagnostic.check, line});
  }
  std::map<std::size_t, std::vector<LineFix>> byLine;  // the fixes of the lines looked at
  std::vector<std::pair<std::size_t, const LineFix*>> chosen;
  std::set<const Diagnostic*> fixed;
  for (const auto& [check, number] : told) {
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= document.lines().size()) continue;
    auto fixes = byLine.find(index);
    if (fixes == byLine.end()) fixes = byLine.emplace(index, lineFixes(document, index)).first;
    for (const LineFix& fix : fixes->second) {
      if (fix.check != check) continue;
      chosen.emplace_back(index, &fix);
      for (const Diagnostic* diagnostic : diagnosticsAt(document, check, index))
        fixed.insert(diagnostic);
      break;
    }
  }
  // In the text's order, and no edit over another's bytes.
  std::sort(chosen.begin(), chosen.end(),
            [](const auto& a, const auto& b) { return a.second->from < b.second->from; });
  std::vector<std::pair<std::size_t, const LineFix*>> edits;
  for (const auto& entry : chosen)
    if (edits.empty() || edits.back().second->to <= entry.second->from) edits.push_back(entry);
  if (edits.empty()) return nullptr;
  std::set<std::size_t> lines;
  for (const auto& entry : edits) lines.insert(entry.first);
  return fixAction(at, fixAllTitle(lines.size()), FIX_ALL_KIND, edits,
                   std::vector<const Diagnostic*>(fixed.begin(), fixed.end()), false);
}

Json codeActions(const Locator& at, std::size_t from, std::size_t to, const Json* params) {
  bool quickFixesAsked = true, fixAllAsked = false, askedNothing = true;
  if (const Json* only = member(member(params, "context"), "only");
      only != nullptr && only->is_array()) {
    askedNothing = false;
    quickFixesAsked = false;
    for (const Json& kind : *only) {
      if (!kind.is_string()) continue;
      quickFixesAsked = quickFixesAsked || takesIn(kind.get<std::string>(), QUICK_FIX_KIND);
      fixAllAsked = fixAllAsked || takesIn(kind.get<std::string>(), FIX_ALL_KIND);
    }
  }
  Json actions = quickFixesAsked ? quickFixes(at, from, to) : Json::array();
  if (fixAllAsked || askedNothing) {
    Json all = fixAll(at);
    const bool worthIt =
        fixAllAsked || (!all.is_null() && all["edit"]["changes"].begin()->size() > 1);
    if (!all.is_null() && worthIt) actions.push_back(std::move(all));
  }
  return actions;
}

// Quick fixes: the edits that a finding already knows.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lsp/protocol.h"

// The kind of every CodeAction offered.
inline constexpr char QUICK_FIX_KIND[] = "quickfix";

// The CodeActions of kind quickfix for the lines from `from` to `to`: a mistyped key made the
// one meant, blanks where the TAB belongs made a TAB, a door flag made exactly True, the CRs
// at a value's end removed, and the way back added for a one-way exit whose room has none;
// and for a finding told once for several lines, the same fix made on all of them.
Json quickFixes(const Locator& at, std::size_t from, std::size_t to);

// One fix that a line knows: the finding it mends, and its one edit.
struct LineFix {
  Check check;
  std::string title;
  std::size_t from = 0, to = 0;  // the bytes replaced
  std::string text;
};
// The fixes of the line `index` (into document.lines()), in the order they are offered.
std::vector<LineFix> lineFixes(const ZoneDocument& document, std::size_t index);

// The findings of `check` that stand at line `index`.
std::vector<const Diagnostic*> diagnosticsAt(const ZoneDocument& document, Check check,
                                             std::size_t index);

// A CodeAction of `kind` that makes the edits of `fixes` (each with its line) and mends the
// findings `fixed`.
Json fixAction(const Locator& at, const std::string& title, const char* kind,
               const std::vector<std::pair<std::size_t, const LineFix*>>& fixes,
               const std::vector<const Diagnostic*>& fixed, bool preferred);

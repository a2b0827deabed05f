// Names a mistyped word probably meant.
#include "zonecheck/suggestion.h"

#include <algorithm>
#include <utility>

#include "zone/ascii_case.h"

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Three rows of the table of edits are enough: the one before last, the last, and this one.
struct EditRows {
  std::vector<std::size_t> older, last, row;
};

// Edits (insertions, deletions, substitutions, swaps of neighbours) that turn a into b; `rows`
// is room kept from one call to the next.
std::size_t editDistance(std::string_view a, std::string_view b, EditRows& rows) {
  std::vector<std::size_t>& older = rows.older;
  std::vector<std::size_t>& last = rows.last;
  std::vector<std::size_t>& row = rows.row;
  for (std::vector<std::size_t>* r : {&older, &last, &row}) r->assign(b.size() + 1, 0);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] =
          std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], older[j - 2] + 1);
    }
    std::swap(older, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

}  // namespace

std::string closestName(std::string_view typed, const std::vector<std::string_view>& names) {
  // Asked for every unknown key of a zone, against every name: nothing is allocated here.
  const std::string_view plain = trimmed(typed);
  for (std::string_view name : names) {
    if (asciiEqualIgnoringCase(name, typed) || name == plain) return std::string(name);
  }
  // Within two edits, and fewer edits than half the name's length: "Dwn" is "Down", "x" is
  // nothing. Two names as near are no hint: "Eest" may be "East" or "West".
  std::string best;
  std::size_t bestDistance = 3;
  bool tie = false;
  EditRows rows;
  for (std::string_view name : names) {
    // Lengths that differ by three or more are three or more edits apart.
    if (typed.size() + 2 < name.size() || name.size() + 2 < typed.size()) continue;
    const std::size_t distance = editDistance(typed, name, rows);
    if (distance > bestDistance || 2 * distance >= name.size()) continue;
    tie = distance == bestDistance && !best.empty();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = name;
    }
  }
  if (!best.empty()) return tie ? std::string() : best;
  // The start of one name alone: "one-way" is "one-way-exit".
  if (typed.size() >= 3) {
    for (std::string_view name : names) {
      if (name.substr(0, typed.size()) != typed) continue;
      if (!best.empty()) return std::string();
      best = name;
    }
  }
  return best;
}

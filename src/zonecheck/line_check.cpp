// What each line of a zone file says on its own.
#include "zonecheck/line_check.h"

#include <algorithm>

#include "zonecheck/finding_text.h"
#include "zonecheck/suggestion.h"

namespace {

// The other lines of a fault shown on several: " (also on lines 9, 14–16)".
std::string alsoOn(const std::vector<int64_t>& lines) {
  if (lines.size() < 2) return "";
  const std::vector<int64_t> others(lines.begin() + 1, lines.end());
  const std::string ranges = shortRanges(others);
  if (std::count(ranges.begin(), ranges.end(), ',') < 4)
    return " (also on " + agreeing(static_cast<int64_t>(others.size()), "line ", "lines ") +
           ranges + ")";
  return " (also on " + counted(static_cast<int64_t>(others.size()), "more line") +
         ", the last on line " + std::to_string(others.back()) + ")";
}

// Editors that save UTF-8 "with BOM" put these three bytes in front of the first line.
std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  return text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK
             ? text.substr(BYTE_ORDER_MARK.size())
             : text;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

bool LineChecker::check(int64_t number, std::string_view text, const ZoneLine& line,
                        LineOutcome outcome) {
  // A byte order mark changes nothing for a line that the emulator would not understand
  // anyway: such a line is judged by what follows the mark.
  const std::string_view rest = withoutByteOrderMark(text);
  if (rest.empty()) {
    fault(number, Check::EmptyLine, "empty line; the emulator reports it as unidentified");
    return false;
  }
  // The format has no comments, but a line that opens with '#' was plainly not meant for a
  // room: it is only noted.
  if (rest[0] == '#') {
    fault(number, Check::CommentLine, "comment line; the emulator reports it as unidentified");
    return false;
  }
  if (reportLoneCr(number, text)) return false;
  if (reportNul(number, text, line, outcome)) return false;
  if (rest.find('\t') == std::string::npos) {
    const std::size_t blank = rest.find(' ');
    const bool keyBeforeBlanks =
        blank != std::string_view::npos && noteMeant(rest.substr(0, blank));
    fault(number, Check::MissingTab,
          keyBeforeBlanks ? "no TAB between key and value, only blanks, which the emulator "
                            "does not take for one (an editor may have turned the TAB into "
                            "blanks); the line is ignored"
                          : "no TAB between key and value; the line is ignored");
    return false;
  }
  // Line ends of CR CR LF leave one CR on every line, which becomes part of its value.
  if (!line.value.empty() && line.value.back() == '\r') {
    fault(number, Check::TrailingCr,
          "the value ends in a CR, which the emulator keeps as part of it, as CR CR LF "
          "line ends leave; save the file with LF or CR LF line ends");
  }
  if (outcome != LineOutcome::Unidentified) return true;
  if (!line.isZoneNumberLine) reportUnknownKey(number, text, line);
  return false;
}

bool LineChecker::noteMeant(std::string_view beforeTab) {
  const std::string asLine = std::string(beforeTab) + '\t';  // the split's views point here
  const ZoneLine line = splitZoneLine(asLine);
  if (line.isZoneNumberLine) zoneNumberMeant_ = true;
  if (line.roomKey != nullptr) meant_.insert({line.roomIndex, std::string(line.roomKey->key)});
  return line.isZoneNumberLine || line.roomKey != nullptr;
}

bool LineChecker::noteMeantLines(std::string_view text) {
  bool lineLike = false;
  for (;;) {
    const std::size_t cr = text.find('\r');
    const std::string_view part = text.substr(0, cr);
    if (const std::size_t tab = part.find('\t'); tab != std::string_view::npos) {
      noteMeant(part.substr(0, tab));
      lineLike = true;
    }
    if (cr == std::string_view::npos) return lineLike;
    text.remove_prefix(cr + 1);
  }
}

bool LineChecker::wasMeant(int32_t room, std::string_view key) const {
  return meant_.count({room, std::string(key)}) != 0;
}

void LineChecker::addFaultsTo(std::vector<Diagnostic>& diagnostics) const {
  for (const auto& [fault, lines] : faults_)
    diagnostics.push_back({lines[0],
                           fault.first,
                           fault.second + alsoOn(lines),
                           {},
                           {-1, fault.second},
                           {},
                           std::vector<int64_t>(lines.begin() + 1, lines.end())});
}

// A fault of a line alone: the lines that show the same one are told in one diagnostic.
void LineChecker::fault(int64_t line, Check check, std::string message) {
  faults_[{check, std::move(message)}].push_back(line);
}

// A CR that ends no line (old Mac line ends, or a stray one): what follows it stays part of
// this line, and the lines it holds were plainly meant. True when the CR stands in the key,
// which then says nothing more worth telling.
bool LineChecker::reportLoneCr(int64_t number, std::string_view text) {
  const std::string_view body = withoutTrailingCr(text);
  const std::size_t cr = body.find('\r');
  if (cr == std::string_view::npos) return false;
  // A CR that only stands inside a value is kept there, and nothing is lost; one that a line
  // follows swallows that line.
  if (!noteMeantLines(body.substr(cr + 1))) return false;
  const auto crs = std::count(body.begin(), body.end(), '\r');
  fault(number, Check::LoneCr,
        "the line holds " + counted(crs, "CR", "a") + " that " + agreeing(crs, "ends", "end") +
            " no line for the emulator (only LF and CR LF do): what follows stays part "
            "of this line; save the file with LF or CR LF line ends");
  return cr < text.find('\t');
}

// The emulator's texts end at a NUL byte. True when it cut the key so that the line is
// ignored: the key it reads is then no fault of its own.
bool LineChecker::reportNul(int64_t number, std::string_view text, const ZoneLine& line,
                            LineOutcome outcome) {
  const std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return false;
  const bool inKey = nul < text.find('\t');
  const bool ignored = inKey && outcome == LineOutcome::Unidentified;
  if (ignored) noteMeant(text.substr(0, nul));
  fault(number, Check::NulByte,
        std::string("a NUL byte in the ") + (inKey ? "key" : "value") +
            ", where the emulator's text ends: it reads the " +
            (inKey ? "key as " + singleQuoted(line.key) : "value as " + singleQuoted(line.value)) +
            (ignored ? "; the line is ignored" : ""));
  return ignored;
}

void LineChecker::reportUnknownKey(int64_t number, std::string_view text, const ZoneLine& line) {
  // A door flag's key is known; only its value is not "True".
  if (line.roomKey != nullptr && line.roomKey->kind == KeyKind::DoorFlag) {
    meant_.insert({line.roomIndex, std::string(line.key)});
    fault(number, Check::DoorFlagValue,
          shown(line.key) + " must be exactly 'True', not " + singleQuoted(line.value) +
              "; the line is ignored");
    return;
  }
  // No message would show the mark, which the emulator reads as part of the key.
  if (const std::string_view key = withoutByteOrderMark(line.key); key.size() < line.key.size()) {
    noteMeant(key);
    fault(number, Check::UnknownKey,
          "unknown key " + singleQuoted(key) +
              " after a UTF-8 byte order mark, which the emulator reads as part of "
              "the key; the line is ignored; save the file as UTF-8 without BOM");
    return;
  }
  std::string message = "unknown key " + singleQuoted(line.key) + "; the line is ignored";
  if (line.key == ZONE_NUMBER_KEY) {
    zoneNumberMeant_ = true;
    message += " (ZoneNumber takes no room number)";
  } else if (const std::string_view trimmed =
                 withoutLeadingBlanks(text.substr(0, line.tabPosition));
             trimmed.size() < line.tabPosition && noteMeant(trimmed)) {
    // Blanks before the room number make the number part of the key.
    message += "; did you mean " + singleQuoted(trimmed) +
               "? (blanks before the room number make it part of the key)";
  } else if (const std::string hint =
                 line.digitCount == 0 ? suggestKeyOrZoneNumber(line.key) : suggestKey(line.key);
             !hint.empty()) {
    if (hint == ZONE_NUMBER_KEY) {
      zoneNumberMeant_ = true;
    } else {
      meant_.insert({line.roomIndex, hint});
    }
    message += "; did you mean " + singleQuoted(hint) + "?";
  }
  fault(number, Check::UnknownKey, message);
}

std::string suggestKey(std::string_view key) { return closestName(key, roomKeyNames()); }

std::string suggestKeyOrZoneNumber(std::string_view key) {
  std::vector<std::string_view> names = roomKeyNames();
  names.push_back(ZONE_NUMBER_KEY);
  return closestName(key, names);
}

// An open zone file and the parts of its lines.
#include "lsp/zone_document.h"

#include <algorithm>

#include "zone/zone_format.h"

// The result points into the DIRECTIONS table, so the caller frees nothing; a key that is no exit
// gives null.
const DirectionInfo* LineParts::exitOf(const RoomKey* key) {
  if (key == nullptr) return nullptr;
  for (const DirectionInfo& direction : DIRECTIONS)
    if (key->key == direction.exitKey) return &direction;
  return nullptr;
}

namespace {

// Past the lines split, the start of every PAST_STEP-th line is kept.
constexpr std::size_t PAST_STEP = 64;

}  // namespace

// All places are byte offsets into the whole text. In "0Name\tX\r\n" the line starts at 0 and ends
// at 7, before the CR, and the next starts at 9. Lines beyond `most` are left to lineSpan().
std::vector<LineParts> splitLines(std::string_view text, int64_t lineCount, std::size_t most) {
  std::vector<LineParts> lines;
  for (std::size_t start = 0; start < text.size() && lines.size() < most;) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) break;  // the emulator never reads an unended line
    // Text mode drops a CR before the LF.
    const std::size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
    const std::string_view bytes = text.substr(start, end - start);
    const ZoneLine split = splitZoneLine(bytes);
    LineParts line;
    line.start = start;
    line.end = end;
    line.digitsEnd = start + split.digitCount;
    // Without a tab, the line's end stands in for it, so spotAt() takes everything after the
    // digits as key.
    line.tab = bytes.find('\t') == std::string_view::npos ? end : start + split.tabPosition;
    line.room = split.roomIndex;
    line.key = split.roomKey;
    line.zoneNumber = split.isZoneNumberLine;
    // lines.size() is this line's own index, as it is pushed only below. The room must also be
    // less than the number of LFs: in a text of 5 lines, a line for room 4 is read and one for
    // room 7 is not.
    line.read = lines.size() < static_cast<std::size_t>(MAX_ZONE_LINES) &&
                split.roomIndex < lineCount && isValidRoom(split.roomIndex);
    // A door flag takes effect only with the exact value "True"; for other keys the value does not
    // matter here.
    line.applies = line.read && line.key != nullptr &&
                   (line.key->kind != KeyKind::DoorFlag || split.value == "True");
    lines.push_back(line);
    start = lf + 1;
  }
  return lines;
}

// The analysis is made from text_, and lines_ from both, so the class must declare them in that
// order: members are initialised as declared, not as listed here.
ZoneDocument::ZoneDocument(std::string uri, int64_t version, std::string text, LoneCr loneCr)
    : uri_(std::move(uri)),
      version_(version),
      loneCr_(loneCr),
      text_(std::move(text), loneCr),
      analysis_(analyse(text_.text())),
      lines_(splitLines(text_.text(), analysis_.lineCount)) {}

// Must follow every change of text_, since lines_ and pastStarts_ hold offsets into it. Kept
// starts from the old text would give wrong spans.
void ZoneDocument::reanalyse() {
  analysis_ = analyse(text_.text());
  lines_ = splitLines(text_.text(), analysis_.lineCount);
  pastStarts_.clear();
}

std::pair<std::size_t, std::size_t> ZoneDocument::lineSpan(std::size_t index) const {
  if (index < lines_.size()) return {lines_[index].start, lines_[index].end};
  const std::string_view text = text_.text();
  if (pastStarts_.empty()) {
    // The line after the last one split.
    pastStarts_.push_back(lines_.empty() ? 0 : text.find('\n', lines_.back().end) + 1);
  }
  const std::size_t past = index - lines_.size();
  std::size_t start = pastStarts_.back();
  // Goes on from the last start kept, so text scanned for an earlier call is not scanned again up
  // to there.
  for (std::size_t line = (pastStarts_.size() - 1) * PAST_STEP;
       pastStarts_.size() <= past / PAST_STEP && start < text.size();) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
    if (++line % PAST_STEP == 0) pastStarts_.push_back(start);
  }
  // If the text ended before the entry wanted, the last one kept is used and the walk below runs
  // to the text's end.
  start = pastStarts_[std::min(past / PAST_STEP, pastStarts_.size() - 1)];
  for (std::size_t line = std::min(past / PAST_STEP, pastStarts_.size() - 1) * PAST_STEP;
       line < past && start < text.size(); ++line) {
    const std::size_t lf = text.find('\n', start);
    start = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  const std::size_t lf = text.find('\n', start);
  if (lf == std::string_view::npos) return {text.size(), text.size()};  // no line: no LF
  return {start, lf > start && text[lf - 1] == '\r' ? lf - 1 : lf};
}

std::size_t ZoneDocument::lineAt(std::size_t offset) const {
  const auto after =
      std::upper_bound(lines_.begin(), lines_.end(), offset,
                       [](std::size_t at, const LineParts& line) { return at < line.start; });
  // The first line starts at 0, so this happens only when there are no lines. lines_.size() is the
  // answer for "on no line".
  if (after == lines_.begin()) return lines_.size();
  const auto index = static_cast<std::size_t>(after - lines_.begin()) - 1;
  // Past the last LF stands the text that is no line.
  const LineParts& line = lines_[index];
  const std::size_t lf =
      line.end < text_.text().size() && text_.text()[line.end] == '\r' ? line.end + 1 : line.end;
  return offset > lf ? lines_.size() : index;
}

// For the value " +12x" the span covers "+12". With no digits it is empty, which spotAt() takes as
// no number.
std::pair<std::size_t, std::size_t> ZoneDocument::numberIn(const LineParts& line) const {
  const std::string_view value = this->value(line);
  std::size_t from = 0;
  // As atoi: white space, a sign, digits.
  while (from < value.size() &&
         (value[from] == ' ' || (value[from] >= '\t' && value[from] <= '\r')))
    ++from;
  std::size_t to = from;
  if (to < value.size() && (value[to] == '-' || value[to] == '+')) ++to;
  while (to < value.size() && isDecimalDigit(value[to])) ++to;
  if (to == from + 1 && !isDecimalDigit(value[from])) to = from;  // a sign alone
  return {line.valueStart() + from, line.valueStart() + to};
}

Spot ZoneDocument::spotAt(std::size_t offset) const {
  Spot spot;
  const std::size_t index = lineAt(offset);
  if (index >= lines_.size()) return spot;
  const LineParts& line = lines_[index];
  spot.line = index;
  // An offset just behind the last digit still counts as the digits: in "12Name\tX" offset 2 is on
  // them, 3 to 6 on the key.
  if (line.digitsEnd > line.start && offset <= line.digitsEnd) {
    spot.kind = Spot::RoomDigits;
    spot.room = line.room;
    spot.from = line.start;
    spot.to = line.digitsEnd;
    return spot;
  }
  if (offset <= line.tab) {
    // The spot goes back with its line set but no kind, as for an unknown key.
    if (line.key == nullptr && !line.zoneNumber) return spot;
    spot.kind = Spot::Key;
    spot.from = line.digitsEnd;
    spot.to = line.tab;
    return spot;
  }
  if (line.isExit()) {
    const auto [from, to] = numberIn(line);
    if (from == to) return spot;
    spot.kind = Spot::ExitValue;
    // Here `room` is where the exit leads, not the room the line belongs to, and it is not checked
    // to be a valid one. An offset anywhere after the tab gives the number's span.
    spot.room = textToInt(upToNul(value(line)));
    spot.from = from;
    spot.to = to;
  }
  return spot;
}

std::optional<std::size_t> ZoneDocument::firstLineOf(int32_t room) const {
  if (!defined(room)) return std::nullopt;
  const auto line = static_cast<std::size_t>(analysis_.firstLine[room] - 1);
  if (line >= lines_.size()) return std::nullopt;
  return line;
}

namespace {

// The lines that can apply: a document of millions holds them in its first thousand.
std::size_t linesRead(const std::vector<LineParts>& lines) {
  return std::min(lines.size(), static_cast<std::size_t>(MAX_ZONE_LINES));
}

}  // namespace

std::vector<std::size_t> ZoneDocument::linesOf(int32_t room) const {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < linesRead(lines_); ++i)
    if (lines_[i].applies && lines_[i].room == room) found.push_back(i);
  return found;
}

// Reads the value the way spotAt() does, so both agree on where an exit leads.
std::vector<std::size_t> ZoneDocument::exitsInto(int32_t room) const {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < linesRead(lines_); ++i) {
    const LineParts& line = lines_[i];
    if (line.applies && line.isExit() && textToInt(upToNul(value(line))) == room)
      found.push_back(i);
  }
  return found;
}

std::string ZoneDocument::roomName(int32_t room) const {
  // The check must come before the table is indexed, as a room taken from an exit's value can be
  // any number.
  if (!isValidRoom(room)) return "";
  return asUtf8(analysis_.rooms[room].name);
}

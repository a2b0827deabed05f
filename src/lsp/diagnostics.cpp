// zonecheck's findings as the protocol's diagnostics.
#include "lsp/diagnostics.h"

#include <string_view>

namespace {

// The places on a line that a finding can be drawn on. partOf picks one from the rule and
// faultRange turns it into bytes, so a new place needs a case in both.
enum class Part { Line, RoomDigits, Key, Value, TrailingCrs, LoneCr, Nul, Blanks, Start };

// Goes by the rule alone, without looking at the line. The part it names may be absent from a
// given line, which faultRange has to deal with.
Part partOf(Check check) {
  switch (check) {
    case Check::RoomOutOfRange:
    case Check::RoomPastLineCount:
    case Check::MissingName:
    case Check::MissingDescription:
    case Check::Unreachable:
      return Part::RoomDigits;
    case Check::UnknownKey:
    case Check::DuplicateField:
    case Check::DoorWithoutExit:
    case Check::DoorWithoutFlag:
    case Check::DoorWithoutName:
    case Check::OneSidedDoor:
      return Part::Key;
    case Check::DoorFlagValue:
    case Check::ExitOutOfRange:
    case Check::ExitToFreeSlot:
    case Check::OneWayExit:
    case Check::SelfExit:
    case Check::MapContradiction:
    case Check::NumberFormat:
    case Check::NumberOverflow:
      return Part::Value;
    case Check::TrailingCr:
      return Part::TrailingCrs;
    case Check::LoneCr:
      return Part::LoneCr;
    case Check::NulByte:
      return Part::Nul;
    case Check::MissingTab:
      return Part::Blanks;
    case Check::EmptyLine:
    case Check::MissingZoneNumber:
      return Part::Start;
    case Check::Utf16File:
    case Check::CommentLine:
    case Check::PastLineLimit:
    case Check::UnterminatedLine:
    // An area file's import: the editor's document is a zone file, never an area.
    case Check::AreaRoomNumbers:
    case Check::AreaOutsideExit:
    case Check::AreaDroppedExit:
    case Check::AreaPassedOver:
    case Check::AreaRenumbered:
    case Check::AreaLineLimit:
    case Check::AreaSplitExit:
      return Part::Line;
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // Check left out; this line answers for a value that matches no case.
  return Part::Line;
}

// The line a note is on, which may lie past the lines the emulator reads.
std::pair<std::size_t, std::size_t> noteSpan(const ZoneDocument& document, const Note& note) {
  const std::size_t textEnd = document.text().text().size();
  if (note.line < 1) return {textEnd, textEnd};
  return document.lineSpan(static_cast<std::size_t>(note.line - 1));
}

}  // namespace

std::pair<std::size_t, std::size_t> faultRange(const ZoneDocument& document,
                                               const Diagnostic& diagnostic) {
  const std::string& text = document.text().text();
  const auto& lines = document.lines();
  const auto index = static_cast<std::size_t>(diagnostic.line - 1);
  if (diagnostic.line < 1 || index >= lines.size()) {
    // The text after the last LF, which the emulator never reads.
    const std::size_t lastLf = text.rfind('\n');
    // In "a\nbc" the last LF is at 1, so the range is 2 to 4. Without an LF the whole text is the
    // unread part and the range starts at 0.
    return {lastLf == std::string::npos ? 0 : lastLf + 1, text.size()};
  }
  const LineParts& line = lines[index];
  const std::string_view bytes = document.bytes(line.start, line.end);
  const auto within = [&](std::size_t at) { return line.start + at; };
  // The end of the value without its trailing CRs. With a value starting at 5, a line end at 12
  // and two CRs there, this stops at 10: Value marks 5 to 10 and TrailingCrs marks 10 to 12. It
  // stops at the value's start when the value is all CRs.
  std::size_t valueEnd = line.end;
  while (valueEnd > line.valueStart() && text[valueEnd - 1] == '\r') --valueEnd;
  switch (partOf(diagnostic.check)) {
    case Part::RoomDigits:
      // A line may name its room without digits; the finding then moves on to the key, and from
      // there to the whole line if there is no key either.
      if (line.digitsEnd > line.start) return {line.start, line.digitsEnd};
      [[fallthrough]];
    case Part::Key:
      // The key lies between the digits and the tab: "12Name\tHall" has digitsEnd 2 and tab 6, so
      // 2 to 6 is marked.
      if (line.tab > line.digitsEnd) return {line.digitsEnd, line.tab};
      break;
    case Part::Value:
      // An empty value would give a range of no width, so the whole line is marked instead.
      if (valueEnd > line.valueStart()) return {line.valueStart(), valueEnd};
      break;
    case Part::TrailingCrs:
      return {valueEnd, line.end};
    case Part::LoneCr:
      // `bytes` is a view of this line alone, so the position found counts from the line's start
      // and `within` turns it back into an offset in the text. The first CR found is the one
      // marked.
      if (const std::size_t cr = bytes.find('\r'); cr != std::string_view::npos)
        return {within(cr), within(cr + 1)};
      break;
    case Part::Nul:
      if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        return {within(nul), within(nul + 1)};
      break;
    case Part::Blanks:
      // Marks the whole first run of spaces: in "12Name  Hall" it starts at 6 and ends at 8. A run
      // that reaches the end of the line ends there.
      if (const std::size_t blank = bytes.find(' '); blank != std::string_view::npos) {
        const std::size_t after = bytes.find_first_not_of(' ', blank);
        return {within(blank), after == std::string_view::npos ? line.end : within(after)};
      }
      break;
    case Part::Start:
      return {line.start, line.start};
    case Part::Line:
      break;
  }
  return {line.start, line.end};
}

// The same object that publishedDiagnostics writes as text. The two must keep the same fields and
// values, or a client would see one finding in two shapes. Severity 1 is the protocol's error and
// 2 its warning.
Json diagnosticJson(const Locator& at, const Diagnostic& diagnostic) {
  const auto [from, to] = faultRange(at.document(), diagnostic);
  Json result = {{"range", at.range(from, to)},
                 {"severity", diagnostic.error() ? 1 : 2},
                 {"code", std::string(diagnostic.name())},
                 {"source", "zonecheck"},
                 {"message", diagnostic.message}};
  if (!diagnostic.notes.empty()) {
    Json related = Json::array();
    for (const Note& note : diagnostic.notes) {
      const auto [start, end] = noteSpan(at.document(), note);
      related.push_back({{"location", at.location(start, end)}, {"message", note.message}});
    }
    result["relatedInformation"] = std::move(related);
  }
  return result;
}

namespace {

// Numbers and fixed keys need no escaping, so they are joined directly. The byte offset becomes a
// line and character in the client's encoding.
void appendPosition(std::string& out, const Locator& at, std::size_t offset) {
  const Position p = at.document().text().positionOf(offset, at.encoding());
  out +=
      "{\"line\":" + std::to_string(p.line) + ",\"character\":" + std::to_string(p.character) + "}";
}

void appendRange(std::string& out, const Locator& at, std::size_t from, std::size_t to) {
  out += "{\"start\":";
  appendPosition(out, at, from);
  out += ",\"end\":";
  appendPosition(out, at, to);
  out += "}";
}

// Text that comes from the document or a finding goes through here, since a quote or backslash in
// it would otherwise break the JSON around it.
void appendString(std::string& out, const std::string& text) { out += serialised(Json(text)); }

}  // namespace

std::string publishedDiagnostics(const Locator& at) {
  const ZoneDocument& document = at.document();
  std::string out = "{\"uri\":";
  appendString(out, document.uri());
  out += ",\"version\":" + std::to_string(document.version()) + ",\"diagnostics\":[";
  // Tells the first finding from the rest, so that a comma goes between two objects and never
  // before the first. With no findings the result is an empty array, which clears the ones the
  // client had.
  bool first = true;
  for (const Diagnostic& diagnostic : document.analysis().diagnostics) {
    if (!first) out += ",";
    first = false;
    const auto [from, to] = faultRange(document, diagnostic);
    out += "{\"range\":";
    appendRange(out, at, from, to);
    out += diagnostic.error() ? ",\"severity\":1" : ",\"severity\":2";
    out += ",\"code\":";
    appendString(out, std::string(diagnostic.name()));
    out += ",\"source\":\"zonecheck\",\"message\":";
    appendString(out, diagnostic.message);
    if (!diagnostic.notes.empty()) {
      out += ",\"relatedInformation\":[";
      for (std::size_t i = 0; i < diagnostic.notes.size(); ++i) {
        const auto [start, end] = noteSpan(document, diagnostic.notes[i]);
        out += i == 0 ? "{\"location\":{\"uri\":" : ",{\"location\":{\"uri\":";
        appendString(out, document.uri());
        out += ",\"range\":";
        appendRange(out, at, start, end);
        out += "},\"message\":";
        appendString(out, diagnostic.notes[i].message);
        out += "}";
      }
      out += "]";
    }
    out += "}";
  }
  out += "]}";
  return out;
}

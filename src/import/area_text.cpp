// Reading an area file's text.
#include "import/area_text.h"

#include "zone/text_to_int.h"

namespace {

// Compared by hand, so the result does not hang on the locale, and bytes above 0x7f, negative
// where char is signed, never reach std::isspace.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The value of ROM's flag letter `c`: A is bit 0 up to Z, then a to f stand for bits 26 to 31.
int64_t flagLetter(char c) {
  // The shift is done in 64 bits because 'f' stands for bit 31, which would be the sign bit of a
  // 32-bit int.
  if (c >= 'A' && c <= 'Z') return int64_t{1} << (c - 'A');
  if (c >= 'a' && c <= 'f') return int64_t{1} << (26 + (c - 'a'));
  return 0;
}

// Takes in more than flagLetter gives a value to: g to z count as part of a flag word but set no
// bit.
bool isFlagLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Drops a CR next to an LF on either side, so "a\r\nb" and "a\n\rb" both become "a\nb", while a CR
// standing alone is kept. Neighbours are looked up in `bytes`, not in the text built so far. No LF
// is added or removed, so line numbers stay those of the file.
std::string areaTextOf(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      const bool beforeLf = i + 1 < bytes.size() && bytes[i + 1] == '\n';
      const bool afterLf = i > 0 && bytes[i - 1] == '\n';
      if (beforeLf || afterLf) continue;
    }
    text.push_back(c);
  }
  return text;
}

// Keeps the first error and ignores later ones, which may just follow from it. The result is false
// in either case, so that a caller can fail and return in one statement.
bool AreaCursor::fail(int64_t line, std::string message) {
  if (!failed()) error_ = {line < 1 ? 1 : line, std::move(message)};
  return false;
}

// Keeps line_ in step with at_. Code that may pass a newline has to move through here; readWord
// and readNumber set at_ directly because what they pass holds no newline.
void AreaCursor::advance(std::size_t count) {
  for (std::size_t i = 0; i < count && at_ < text_.size(); ++i) {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }
}

void AreaCursor::skipSpace() {
  while (at_ < text_.size() && isSpace(text_[at_])) advance(1);
}

// Moves the cursor past the white space but not past the letter. '\0' stands for the end of the
// text, which is why readLetter does not advance on it.
char AreaCursor::peekLetter() {
  skipSpace();
  return atEnd() ? '\0' : text_[at_];
}

char AreaCursor::readLetter() {
  const char c = peekLetter();
  if (c != '\0') advance(1);
  return c;
}

std::string_view AreaCursor::readWord() {
  skipSpace();
  const std::size_t start = at_;
  while (at_ < text_.size() && !isSpace(text_[at_])) ++at_;
  return text_.substr(start, at_ - start);
}

// Reads an optional sign and digits and stops there: "12abc" gives 12 and leaves "abc", which
// atWordEnd can detect. On failure `value` is untouched and the cursor stays before any sign, so
// the message shows the text as it stands.
bool AreaCursor::readNumber(int32_t& value, std::string_view what) {
  skipSpace();
  std::size_t end = at_;
  if (end < text_.size() && (text_[end] == '-' || text_[end] == '+')) ++end;
  const std::size_t digits = end;
  while (end < text_.size() && isDecimalDigit(text_[end])) ++end;
  if (end == digits) {
    if (atEnd()) return fail(line_, "expected " + std::string(what) + ", but the file ends");
    return fail(
        line_, "expected " + std::string(what) + ", a number, not " + foundText(text_.substr(at_)));
  }
  value = readInt(text_.substr(at_, end - at_)).value;
  at_ = end;
  return true;
}

// Tells just whether a flag word is zero, not its value. "0" and "0|0" are zero, "AB" and "40" are
// not; a '|' alone is no flag word and fails.
bool AreaCursor::readFlags(bool& nonZero, std::string_view what) {
  skipSpace();
  std::size_t end = at_;
  int64_t flags = 0;
  bool any = false;
  while (end < text_.size() && !isSpace(text_[end])) {
    const char c = text_[end];
    if (isFlagLetter(c)) {
      flags |= flagLetter(c);
      any = true;
    } else if (isDecimalDigit(c) || c == '-') {
      any = true;
      // One non-zero digit is enough to make the number non-zero, so it sets a single bit instead
      // of adding up the value.
      if (c != '0') flags |= 1;
    } else if (c != '|') {
      break;
    }
    ++end;
  }
  if (!any) {
    if (atEnd()) return fail(line_, "expected " + std::string(what) + ", but the file ends");
    return fail(line_, "expected " + std::string(what) + ", as a number or letters, not " +
                           foundText(text_.substr(at_)));
  }
  nonZero = flags != 0;
  at_ = end;
  return true;
}

bool AreaCursor::atWordEnd() const { return atEnd() || isSpace(text_[at_]); }

// Returns the rest of the current line without its LF and moves to the next. At the end of the
// text it gives an empty view, just like a blank line, so loops have to test atEnd first.
std::string_view AreaCursor::readLine() {
  const std::size_t start = at_;
  const std::size_t lf = text_.find('\n', at_);
  const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
  at_ = end;
  if (lf != std::string_view::npos) advance(1);
  return text_.substr(start, end - start);
}

// With StringEnd::Tilde the first '~' ends the string wherever it stands, and the rest of its line
// stays unread. Otherwise a '~' counts only as the last thing on a line, so "a ~ b" goes on. Both
// ways stop at a later line beginning with '#' and a digit, taken as the next room, so a missing
// '~' is reported where the string began instead of swallowing rooms.
bool AreaCursor::readString(StringEnd end, std::string& text, int64_t& startLine,
                            std::string_view what) {
  text.clear();
  const int64_t begun = line_;
  if (end == StringEnd::Tilde) skipSpace();
  startLine = line_;
  const auto runaway = [&](int64_t room) {
    return fail(begun, std::string(what) +
                           " begun here has no closing '~' before the room on line " +
                           std::to_string(room));
  };
  const auto unended = [&] {
    return fail(begun, std::string(what) + " begun here has no closing '~': the file ends first");
  };
  if (end == StringEnd::Tilde) {
    const std::size_t start = at_;
    for (std::size_t i = at_; i < text_.size(); ++i) {
      if (text_[i] == '~') {
        text.assign(text_.data() + start, i - start);
        advance(i + 1 - at_);
        return true;
      }
      if (text_[i] == '\n' && i + 2 < text_.size() && text_[i + 1] == '#' &&
          isDecimalDigit(text_[i + 2])) {
        // Stepping just past the newline puts line_ on the room's own line before the message
        // quotes it.
        advance(i + 1 - at_);
        return runaway(line_);
      }
    }
    return unended();
  }
  while (!atEnd()) {
    // An empty `text` means no line has been taken yet, so the string's first line may itself
    // begin with '#' and a digit.
    if (!text.empty() && text_[at_] == '#' && at_ + 1 < text_.size() &&
        isDecimalDigit(text_[at_ + 1]))
      return runaway(line_);
    const std::string_view line = readLine();
    std::size_t last = line.size();
    while (last > 0 && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
    if (last > 0 && line[last - 1] == '~') {
      // No newline is added here, so a '~' alone on its line leaves the text ending in the LF of
      // the line before, which linesOf does not turn into an extra empty line.
      text.append(line.data(), last - 1);
      return true;
    }
    text.append(line.data(), line.size());
    text.push_back('\n');
  }
  return unended();
}

// The word must start the line, with nothing but blanks after it, and the cursor ends up on the
// following line. Returning false records no error; the cursor is then at the end of the text.
bool AreaCursor::skipToLine(std::string_view word) {
  while (!atEnd()) {
    const std::string_view line = readLine();
    if (line.substr(0, word.size()) != word) continue;
    const std::string_view rest = line.substr(word.size());
    bool blank = true;
    for (const char c : rest) blank = blank && (c == ' ' || c == '\t');
    if (blank) return true;
  }
  return false;
}

bool RoomVnums::add(AreaCursor& cursor, int32_t vnum, int64_t line) {
  if (vnum < 0) return cursor.fail(line, "room #" + std::to_string(vnum) + ": a vnum is 0 or more");
  // emplace leaves an existing entry alone, so `seen` still holds the line of the first room with
  // this vnum.
  const auto [seen, added] = lines_.emplace(vnum, line);
  if (!added)
    return cursor.fail(line, "room #" + std::to_string(vnum) + " again: the room of line " +
                                 std::to_string(seen->second) + " has this vnum already");
  return true;
}

// Catches a name without '~' that was closed by the description's instead: "Hall\nA long hall."
// fails, while "Hall\n", with nothing but white space after the newline, passes.
bool checkNameLine(AreaCursor& cursor, const std::string& name, int64_t startLine) {
  const std::size_t lf = name.find('\n');
  if (lf == std::string::npos || wordsOf(std::string_view(name).substr(lf)).empty()) return true;
  return cursor.fail(startLine,
                     "the room's name begun here runs on to the next line: its '~' "
                     "is missing");
}

// Empty text gives no lines and "a\n" gives one, but blank lines in between are kept: "a\n\nb"
// gives three.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

std::string firstWord(std::string_view keywords) {
  const std::vector<std::string_view> words = wordsOf(keywords);
  return words.empty() ? std::string() : std::string(words.front());
}

// Zone lines part key and value with a tab and end at a newline, so neither may remain inside a
// value.
std::string oneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\t') c = ' ';
  return line;
}

// The words are views into `line` and must not outlive it.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string foundText(std::string_view rest) {
  constexpr std::size_t MOST = 24;
  const std::size_t lf = rest.find('\n');
  std::string_view shown = rest.substr(0, lf);
  // Taken before the text is shortened, as the length would no longer tell afterwards.
  const bool cut = shown.size() > MOST;
  shown = shown.substr(0, MOST);
  if (shown.empty()) return "the end of the line";
  std::string text = "'";
  for (const char c : shown) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // as unsigned they are shown unchanged. A byte 0x1b is spelled \x1b, from 1 and 11.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char HEX[] = "0123456789abcdef";
      text += "\\x";
      text += HEX[byte >> 4];
      text += HEX[byte & 15];
    } else {
      text += c;
    }
  }
  return text + (cut ? "...'" : "'");
}

#include "platform/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_press.h"

namespace {

const std::string UP = "\x1b[A", DOWN = "\x1b[B", RIGHT = "\x1b[C", LEFT = "\x1b[D";
const std::string HOME = "\x1b[H", END = "\x1b[F", DEL = "\x1b[3~", BACKSPACE = "\x7f";

// Presses the keys in `typed`, cut as a terminal's bytes are cut, on `editor`.
LineEditor::Outcome type(LineEditor& editor, const std::string& typed) {
  LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
  for (std::string_view rest = typed; !rest.empty();) {
    const std::size_t length = firstKeyPress(rest).length;
    outcome = editor.press(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  return outcome;
}

// The line and, after a '|', where the cursor stands.
std::string shown(const LineEditor& editor) {
  std::string text = editor.line();
  return text.insert(editor.cursor(), "|");
}

}  // namespace

TEST(LineEditor, EditsTheLineAsAConsoleDoes) {
  const struct {
    std::string typed, expected;
  } cases[] = {
      {"look", "look|"},
      {"lok" + LEFT + "o", "loo|k"},
      {"north" + HOME + "x", "x|north"},
      {"north" + HOME + RIGHT + RIGHT + END + "!", "north!|"},
      {"ab" + BACKSPACE + BACKSPACE + BACKSPACE + "c", "c|"},
      {"ab\bc", "ac|"},  // Ctrl-H erases too
      {"abc" + HOME + DEL + DEL, "|c"},
      {"abc" + DEL, "abc|"},  // nothing after the cursor
      {"ab" + LEFT + LEFT + LEFT + BACKSPACE, "|ab"},
      {"\x1b[1~a\x1b[4~b\x1bOHc\x1bOFd", "cabd|"},  // the other Home and End sequences
      {"garbage\x1b", "|"},                         // Esc clears the line
      {"go west" + LEFT + LEFT + "\x15", "|st"},    // Ctrl-U: all before the cursor
      {"go  west\x17", "go  |"},                    // Ctrl-W: the word before it
      {"go west\x1b[1;5D\x1b[1;5Dx\x1b[1;5Cy", "xgoy| west"},
      {"a\x16\x7f\x16\x1b[Ab", "a\x7f\x1b[Ab|"},  // Ctrl-V: the next key as it is
      {std::string("a\tb\x01\0c", 6), std::string("a\tb\x01\0c|", 7)},  // control bytes are data
      {"caf\xc3\xa9" + LEFT + "x", "cafx|\xc3\xa9"},                    // a UTF-8 character is one
      {"\xe9t\xe9" + LEFT + BACKSPACE, "\xe9|\xe9"},  // a byte that is no UTF-8 is one
      {"ab\x1b[24~\x1bOP\x1bxc", "abc|"},             // F12, F1, Alt-x do nothing
      {"abc" + LEFT + "\x04", "ab|"},                 // Ctrl-D deletes in a line
  };
  for (const auto& c : cases) {
    std::vector<std::string> history;
    LineEditor editor(history, EditingKeys{});
    EXPECT_EQ(LineEditor::Outcome::Editing, type(editor, c.typed)) << c.typed;
    EXPECT_EQ(c.expected, shown(editor)) << c.typed;
  }
}

TEST(LineEditor, EnterEndsTheLineAndCtrlDOnAnEmptyOneTheInput) {
  std::vector<std::string> history;
  LineEditor first(history, EditingKeys{});
  EXPECT_EQ(LineEditor::Outcome::Entered, type(first, "north\r"));
  EXPECT_EQ("north", first.line());
  LineEditor second(history, EditingKeys{});
  EXPECT_EQ(LineEditor::Outcome::Entered, type(second, "n\n"));
  LineEditor third(history, EditingKeys{});
  EXPECT_EQ(LineEditor::Outcome::Entered, type(third, "x\x16\r\r"));  // Ctrl-V Enter: a CR
  EXPECT_EQ("x\r", third.line());
  LineEditor last(history, EditingKeys{});
  EXPECT_EQ(LineEditor::Outcome::EndOfInput, type(last, "\x04"));
}

TEST(LineEditor, HonoursTheTerminalsOwnEditingKeys) {
  EditingKeys keys;
  keys.erase = 0x08;
  keys.kill = 0x18;     // Ctrl-X
  keys.endOfFile = -1;  // turned off: Ctrl-D is data
  keys.literalNext = -1;
  std::vector<std::string> history;
  LineEditor editor(history, keys);
  type(editor, "abc\x08\x7fg\x04\x16");
  EXPECT_EQ("ag\x04\x16|", shown(editor));
  type(editor, "\x18");
  EXPECT_EQ("|", shown(editor));
  EXPECT_EQ(LineEditor::Outcome::Editing, type(editor, "\x04"));
}

TEST(LineEditor, UpAndDownGoThroughThisRunsLinesAndBackToTheNewOne) {
  std::vector<std::string> history;
  for (const char* line : {"north\r", "look\r", "look\r", "\r", "exits\r"}) {
    LineEditor editor(history, EditingKeys{});
    ASSERT_EQ(LineEditor::Outcome::Entered, type(editor, line));
  }
  // An empty line, and the same line twice running, are kept once or not at all.
  EXPECT_EQ((std::vector<std::string>{"north", "look", "exits"}), history);

  LineEditor editor(history, EditingKeys{});
  type(editor, "we");
  type(editor, UP);
  EXPECT_EQ("exits|", shown(editor));
  type(editor, UP + UP + UP);  // past the oldest it stays there
  EXPECT_EQ("north|", shown(editor));
  type(editor, LEFT + "X" + DOWN);
  EXPECT_EQ("look|", shown(editor));
  type(editor, UP);
  EXPECT_EQ("north|", shown(editor));  // an edit of a line recalled leaves the history alone
  type(editor, DOWN + DOWN + DOWN + DOWN);
  EXPECT_EQ("we|", shown(editor));  // the line being typed comes back
  EXPECT_EQ(LineEditor::Outcome::Entered, type(editor, UP + UP + "\r"));
  EXPECT_EQ("look", editor.line());
  EXPECT_EQ((std::vector<std::string>{"north", "look", "exits", "look"}), history);
}

TEST(LineEditor, KeepsOnlyTheNewestLines) {
  std::vector<std::string> history;
  for (std::size_t i = 0; i <= HISTORY_SIZE; ++i) {
    LineEditor editor(history, EditingKeys{});
    type(editor, std::to_string(i) + "\r");
  }
  ASSERT_EQ(HISTORY_SIZE, history.size());
  EXPECT_EQ("1", history.front());
  EXPECT_EQ(std::to_string(HISTORY_SIZE), history.back());
}

TEST(LineEditor, DrawsItsRowAndScrollsItSidewaysToKeepTheCursorInView) {
  std::vector<std::string> history;
  LineEditor editor(history, EditingKeys{});
  EXPECT_EQ("\r\x1b[K\r", editor.render(80));
  type(editor, "look");
  EXPECT_EQ("\rlook\x1b[K\r\x1b[4C", editor.render(80));
  type(editor, LEFT + LEFT);
  EXPECT_EQ("\rlook\x1b[K\r\x1b[2C", editor.render(80));
  type(editor, END + "\t\x01\xc3\xa9");
  EXPECT_EQ("\rlook^I^A\xc3\xa9\x1b[K\r\x1b[9C", editor.render(80));

  // Ten columns: nine for the text, the last left empty.
  LineEditor longer(history, EditingKeys{});
  type(longer, "0123456789abc");
  EXPECT_EQ("\r456789abc\x1b[K\r\x1b[9C", longer.render(10));
  type(longer, LEFT + LEFT + LEFT + LEFT + LEFT);  // still in view: nothing moves
  EXPECT_EQ("\r456789abc\x1b[K\r\x1b[4C", longer.render(10));
  type(longer, HOME);
  EXPECT_EQ("\r012345678\x1b[K\r", longer.render(10));
  type(longer, "\x1b[1;5C");  // to the end of the word: the last nine columns again
  EXPECT_EQ("\r456789abc\x1b[K\r\x1b[9C", longer.render(10));
  type(longer, BACKSPACE + BACKSPACE + BACKSPACE + BACKSPACE);  // the row fills from the left
  EXPECT_EQ("\r012345678\x1b[K\r\x1b[9C", longer.render(10));
}

// Ctrl-L clears the screen and draws the line again at its top, as a console does; typed after
// Ctrl-V, it goes into the line.
TEST(LineEditor, CtrlLClearsTheScreenAndDrawsTheLineAgain) {
  std::vector<std::string> history;
  LineEditor editor(history, EditingKeys{});
  type(editor,
       "lo\x0c"
       "ok");
  EXPECT_EQ("look|", shown(editor));
  EXPECT_EQ("\x1b[H\x1b[2J\rlook\x1b[K\r\x1b[4C", editor.render(80));
  EXPECT_EQ("\rlook\x1b[K\r\x1b[4C", editor.render(80));  // once
  type(editor, "\x16\x0c");
  EXPECT_EQ("look\x0c|", shown(editor));
}

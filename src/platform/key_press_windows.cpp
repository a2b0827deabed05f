// The key-press pause on Windows: the console's own key reading.
#include <conio.h>
#include <windows.h>

#include <vector>

#include "platform/key_press.h"
#include "platform/output.h"

namespace {

// True when a key that gives a character was pressed and not read yet: typed ahead.
bool keyTypedAhead() {
  const HANDLE console = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD count = 0;
  if (!::GetNumberOfConsoleInputEvents(console, &count) || count == 0) return false;
  std::vector<INPUT_RECORD> events(count);
  DWORD seen = 0;
  if (!::PeekConsoleInputW(console, events.data(), count, &seen)) return false;
  for (DWORD i = 0; i < seen; ++i) {
    const INPUT_RECORD& event = events[i];
    if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown &&
        event.Event.KeyEvent.uChar.UnicodeChar != 0)
      return true;
  }
  return false;
}

}  // namespace

// The console's own key reading waits for one key without echo, and needs no settings. It
// waits only on a real console, and not when input is already waiting.
KeyWait::KeyWait(TextReader& input)
    : input_(input), waiting_(input.unread().empty() && input.isTerminal() && !keyTypedAhead()) {}

KeyWait::~KeyWait() = default;

void KeyWait::readKey() {
  if (!waiting_) return;
  // A special key (an arrow, a function key) gives 0 or 0xE0 first, then a code of its own.
  const int code = ::_getch();
  if (code == 0 || code == 0xe0) ::_getch();
}

void holdOwnConsoleWindow() {
  DWORD processes[2];
  DWORD mode = 0;
  // A console that a shell shares is the shell's to close; without a console, or with input
  // from elsewhere, there is no key to wait for.
  if (::GetConsoleProcessList(processes, 2) != 1 ||
      !::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
      !::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode)) {
    return;
  }
  standardError().flush();  // what was told goes above the prompt
  standardOutput() << "Press any key to close this window . . .";
  standardOutput().flush();
  ::_getch();
  standardOutput() << endLine;
}

// Standard input's terminal in a mode of the program's own, on POSIX systems: the key-press
// pause's single-key mode and the line editor's. Whatever ends or stops the program while a
// mode is in, the terminal gets its settings back.
#pragma once

#include <termios.h>

// Puts the terminal on standard input into the mode that `adjust` makes of its settings, and
// handles each signal at its default action that would end or stop the program, SIGCONT, and
// with `watchSize` SIGWINCH: one that ends it puts the settings back first, one that stops it
// puts them back while it is stopped and the mode again once it is continued in the
// foreground; exit() puts them back too. False, with nothing changed, when the settings
// cannot be read or set.
bool enterTerminalMode(void (*adjust)(termios& settings), bool watchSize);

// Puts the settings from before the mode back and the handlers out; nothing when no mode is in.
void leaveTerminalMode();

// The terminal's settings from before the mode went in.
const termios& settingsBeforeMode();

// True, once, when the program was continued from a stop, or (with `watchSize`) the terminal
// changed its size, since the mode went in or the last call: what the program showed may be
// gone from the screen.
bool takeTerminalChange();

// A descriptor that turns readable at each such change until takeTerminalChange() is called,
// for waiting on input and changes at once; -1 when there is none.
int terminalChangeSignal();

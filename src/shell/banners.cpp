// The banners' texts.
#include "shell/banners.h"

#include "platform/output.h"
#include "platform/program_info.h"

namespace {

// The one setting of the program, chosen when it is built.
constexpr const char* CONTACT_EMAIL = QUORBUILDER_CONTACT_EMAIL;

// Leaves its line open: printProgramBanner ends it at once, while printInfoBanner first appends
// the contact address in parentheses.
void printTitle() { standardOutput() << "### " << PROGRAM_TITLE << ", written by Tolvek"; }

// Writes two lines and leaves the second open, so a caller has to end it. The start-up banner goes
// on with a blank line, the info dump with a plain line end.
void printReleaseLines() {
  standardOutput() << "### Last Update " << LAST_UPDATE << "\n### Version " << PROGRAM_VERSION;
}

}  // namespace

// The last line end leaves the cursor at a line's start for whatever the zone load prints next.
void printProgramBanner() {
  printTitle();
  standardOutput() << endLine;
  printReleaseLines();
  standardOutput() << "\n\nStarting Program..." << endLine;
}

void printWorldBanner() {
  standardOutput() << "\n---------------------QUOR BUILDER EMULATOR--------------------" << endLine
                   << "- Entering World!   |  \"quit\" ends Simulation  | Ver:  " << PROGRAM_VERSION
                   << " -" << endLine
                   << "--------------------------------------------------------------\n"
                   << endLine;
}

void printInfoBanner() {
  printTitle();
  standardOutput() << " (" << CONTACT_EMAIL << ")" << endLine;
  printReleaseLines();
  standardOutput() << endLine;
}

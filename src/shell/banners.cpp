// The banners' texts.
#include "shell/banners.h"

#include <iostream>

#include "shell/shell_state.h"

namespace {

// The one setting of the program, chosen when it is built.
constexpr const char* CONTACT_EMAIL = QUORBUILDER_CONTACT_EMAIL;

void printTitle() { std::cout << "### " << PROGRAM_TITLE << ", written by Tolvek"; }

void printReleaseLines() {
  std::cout << "### Last Update " << LAST_UPDATE << "\n### Version " << PROGRAM_VERSION;
}

}  // namespace

void printProgramBanner() {
  printTitle();
  std::cout << std::endl;
  printReleaseLines();
  std::cout << "\n\nStarting Program..." << std::endl;
}

void printWorldBanner() {
  std::cout << "\n---------------------QUOR BUILDER EMULATOR--------------------" << std::endl
            << "- Entering World!   |  \"quit\" ends Simulation  | Ver:  " << PROGRAM_VERSION
            << " -" << std::endl
            << "--------------------------------------------------------------\n"
            << std::endl;
}

void printInfoBanner() {
  printTitle();
  std::cout << " (" << CONTACT_EMAIL << ")" << std::endl;
  printReleaseLines();
  std::cout << std::endl;
}

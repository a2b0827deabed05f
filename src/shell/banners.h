// The banners: the program's at start-up, the world's before the first room, the info dump's.
#pragma once

void printProgramBanner();
void printWorldBanner();
// The three lines that open the info dump: name with contact address, update, version.
void printInfoBanner();

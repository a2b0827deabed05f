// A program's entry elsewhere: the arguments are bytes, taken as they are.
#include "platform/program_entry.h"

int main(int argc, char** argv) { return programMain({argv + 1, argv + argc}); }

// Ctrl-C for a program that ends on it in its own time, as zonecheck --watch does.
#pragma once

// Makes `handler` run on Ctrl-C (SIGINT). A call that waits when it comes (an open of a named
// pipe, a read, a write to a full pipe) is interrupted rather than started again, so that no
// wait holds the program past Ctrl-C; the handler should only note it.
void catchInterrupt(void (*handler)(int));

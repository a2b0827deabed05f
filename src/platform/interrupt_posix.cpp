// Ctrl-C on POSIX systems: a handler without SA_RESTART.
#include <signal.h>

#include "platform/interrupt.h"

void catchInterrupt(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a call that waits ends with EINTR
  sigaction(SIGINT, &action, nullptr);
}

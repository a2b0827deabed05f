// Standard streams as bytes on Windows: the C runtime's descriptors put in binary mode.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "platform/binary_stdio.h"

void useBinaryStandardStreams() {
  ::_setmode(0, _O_BINARY);
  ::_setmode(1, _O_BINARY);
}

long readStandardInput(char* into, std::size_t size) {
  const unsigned chunk = size > INT_MAX / 2 ? INT_MAX / 2 : static_cast<unsigned>(size);
  for (;;) {
    const int got = ::_read(0, into, chunk);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool standardInputWaiting() {
  DWORD waiting = 0;
  // Only a pipe can be asked; anything else is read.
  if (!::PeekNamedPipe(::GetStdHandle(STD_INPUT_HANDLE), nullptr, 0, nullptr, &waiting, nullptr))
    return true;
  return waiting > 0;
}

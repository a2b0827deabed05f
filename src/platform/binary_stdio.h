// Standard input and output as plain bytes, for a protocol spoken over them: no CR LF turned
// into LF on the way in or LF into CR LF on the way out.
#pragma once

#include <cstddef>

// Puts both streams in binary mode (on Windows; elsewhere they always are), and makes a
// write to a reader that has gone fail with an error rather than end the program.
void useBinaryStandardStreams();

// Reads up to `size` bytes of standard input into `into`: their number, 0 at its end, or -1
// when the read failed. An interrupted read is tried again.
long readStandardInput(char* into, std::size_t size);

// Whether standard input has bytes to read now, or may have: true where it cannot be told
// without reading (a console, a file), so that the caller reads.
bool standardInputWaiting();

// What a web page gives the platform layer in place of a system: the console and the zone
// file, as functions of the page's JavaScript (src/web/page_library.js).
#pragma once

#include <cstddef>

extern "C" {

// Shows `size` bytes on the page's console: `fd` 1 for standard output, 2 for standard error.
void quorbuilder_page_write(int fd, const char* bytes, std::size_t size);

// Waits until the user has typed a line (or ended the input), then copies up to `size` of the
// typed bytes to `into`. Gives back their number; 0 once the input has ended.
long quorbuilder_page_read(char* into, std::size_t size);

// True when typed bytes wait to be read, or the input has ended: nothing to wait for then.
int quorbuilder_page_input_waiting(void);

// Waits for one key press on the page; the key is not input.
void quorbuilder_page_wait_for_key(void);

// Called before the file `path` is opened: the page puts the file's bytes, as the browser
// can read them now, at `path` in the program's file system, or removes it there when the
// file is gone. May wait for the browser's read.
void quorbuilder_page_open_file(const char* path);

}  // extern "C"

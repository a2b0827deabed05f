// Text-mode reading in a web page: standard input is what is typed on the page's console,
// and a file is read from the program's file system, into which the page puts it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text_reader.h"
#include "platform/web_page.h"

void TextReader::close() {
  if (ownsFd_) ::close(fd_);
  fd_ = -1;
  ownsFd_ = false;
}

// The page's file system holds regular files alone.
void TextReader::openFile(const char* path, bool) {
  // The zone as the file holds it now: "load" reads the builder's edits.
  quorbuilder_page_open_file(path);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  attach(fd, true, errno);
}

// The page names only a file it has just read; what the loader then finds is the loader's to
// tell, as the game would.
int systemReadableError(const char*) { return 0; }

void TextReader::useStandardInput() { attach(STDIN_FILENO, false); }

// The page's console is a terminal: its pause waits for a key.
bool TextReader::isTerminal() const { return fd_ == STDIN_FILENO; }

// A zone the page puts in the program's file system is a file of it; the console is not.
bool TextReader::isRegularFile() const { return fd_ != STDIN_FILENO; }

long TextReader::readBlock(char* into, std::size_t size) {
  if (fd_ == STDIN_FILENO) return quorbuilder_page_read(into, size);
  return static_cast<long>(::read(fd_, into, size));
}

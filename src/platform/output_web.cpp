// Writing in a web page: both outputs go to the page's console.
#include "platform/output.h"
#include "platform/web_page.h"

int writeFully(int fd, std::string_view first, std::string_view second) {
  if (!first.empty()) quorbuilder_page_write(fd, first.data(), first.size());
  if (!second.empty()) quorbuilder_page_write(fd, second.data(), second.size());
  return 0;
}

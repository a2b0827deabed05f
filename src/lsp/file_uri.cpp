// file: URIs.
#include "lsp/file_uri.h"

#include <algorithm>

namespace {

constexpr std::string_view FILE_SCHEME = "file://";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the '%'. One cut short at the end, or with a character
    // that is no hex digit, is kept as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%3A" gives 3 * 16 + 10 = 58, a colon. The result is not decoded again, so "%2541"
        // becomes "%41" and not "A".
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool unreserved(char c) {
  // A colon is not in this list, so a drive's "c:" is written as "c%3A".
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

bool startsWithDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

}  // namespace

std::string pathOfFileUri(std::string_view uri) {
  if (uri.substr(0, FILE_SCHEME.size()) != FILE_SCHEME) return "";
  uri.remove_prefix(FILE_SCHEME.size());
  // Only this machine's files: no host, or "localhost".
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  // What is left must begin with the path's slash; another host's name stands there instead and is
  // turned away.
  if (uri.empty() || uri[0] != '/') return "";
  // Neither a query nor a fragment is part of the path.
  uri = uri.substr(0, std::min(uri.find('?'), uri.find('#')));
  // Decoded only after the cut, so an escaped "%23" or "%3F" stays in the path as a '#' or '?'.
  std::string path = decoded(uri);
#ifdef _WIN32
  // "/c:/zones" loses its first slash, which belongs to the URI and not to a Windows path.
  if (path.size() >= 3 && startsWithDrive(std::string_view(path).substr(1))) path.erase(0, 1);
#endif
  return path;
}

std::string fileUriOf(std::string_view path) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string uri(FILE_SCHEME);
  std::string slashed(path);
#ifdef _WIN32
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
#endif
  // A drive path has no leading slash, and without this one the drive would stand where the host
  // belongs.
  if (startsWithDrive(slashed)) uri += '/';
  for (const char c : slashed) {
    if (unreserved(c)) {
      uri += c;
    } else {
      // A plain char may be negative from byte 128 up, which would index HEX out of bounds.
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += HEX[byte >> 4];
      uri += HEX[byte & 15];
    }
  }
  return uri;
}

std::string fileNameOfUri(std::string_view uri) {
  // When neither mark is there both finds give npos, and substr then keeps the whole URI.
  uri = uri.substr(0, std::min(uri.find('?'), uri.find('#')));
  const std::size_t slash = uri.rfind('/');
  return decoded(slash == std::string_view::npos ? uri : uri.substr(slash + 1));
}

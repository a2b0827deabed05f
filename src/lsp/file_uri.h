// file: URIs and the paths they name, as the editors spell them.
#pragma once

#include <string>
#include <string_view>

// The path that a file: URI names, its %-escapes decoded ("file:///c%3A/zones/zone.txt" is
// "c:/zones/zone.txt" on Windows); empty for another scheme or a URI of another host.
std::string pathOfFileUri(std::string_view uri);

// The file: URI of an absolute path, with every byte but the unreserved ones and '/' escaped.
std::string fileUriOf(std::string_view path);

// The last segment of a URI's path, decoded: "zone.txt" for "file:///zones/zone.txt".
std::string fileNameOfUri(std::string_view uri);

// zonecheck's findings as the protocol's diagnostics, each on the part of its line at fault.
#pragma once

#include <cstddef>
#include <utility>

#include "lsp/protocol.h"

// The byte range of the part of its line that `diagnostic` is about: the room digits, the key,
// the value, a stray byte, or the whole line where no part is.
std::pair<std::size_t, std::size_t> faultRange(const ZoneDocument& document,
                                               const Diagnostic& diagnostic);

// One Diagnostic object.
Json diagnosticJson(const Locator& at, const Diagnostic& diagnostic);

// The params of textDocument/publishDiagnostics for the document, serialised. Written
// straight as text, with the library's escaping of each string: a zone of a thousand lines
// may have hundreds of findings after every key typed, and a tree of them costs more than
// checking the zone.
std::string publishedDiagnostics(const Locator& at);

// Which file or folder a path names, whichever way leads there: a link, a junction or another
// name of one folder gives the same identity, so that a walk through folders meets each once.
#pragma once

#include <filesystem>
#include <string>

// The identity of what `path` names, links followed; empty when it cannot be told.
std::string fileIdentity(const std::filesystem::path& path);

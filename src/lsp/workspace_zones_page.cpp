// The web page's server: one document, opened by the page's editor, and no folders on disk, so
// there are no zone files to index; workspace/symbol finds nothing. CMake builds this in place
// of workspace_zones.cpp for the page, which so leaves the index's code out.
#include "lsp/workspace_zones.h"

void startZoneIndex(Workspace&, const Json*) {}

void watchZoneFiles(Workspace&, const Json*) {}

void zoneFilesChanged(Workspace&, const Json*) {}

void workspaceFoldersChanged(Workspace&, const Json*) {}

Answer workspaceSymbolsOf(Workspace&, const Json* params) {
  if (stringMember(params, "query") == nullptr)
    return Answer::failed(error_code::INVALID_PARAMS, "params.query is no string");
  return Json::array();
}

bool indexZonesWhileIdle(Workspace&) { return false; }

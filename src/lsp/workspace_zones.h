// The workspace's zone files on disk, kept in step for workspace/symbol: the folders that
// initialize names, the watch on their zone files, what changes there, and the index's work.
#pragma once

#include "lsp/json_access.h"
#include "lsp/protocol.h"
#include "lsp/workspace.h"

// Takes the folders of initialize's params (workspaceFolders, or else rootUri or rootPath) and
// whether the client watches files for the server; the index starts walking them.
void startZoneIndex(Workspace& workspace, const Json* params);
// initialized: asks the client to watch the zone files, where it can.
void watchZoneFiles(Workspace& workspace, const Json* params);
// workspace/didChangeWatchedFiles: the files changed are read again, those deleted dropped.
void zoneFilesChanged(Workspace& workspace, const Json* params);
// workspace/didChangeWorkspaceFolders: the index walks the folders as they are now.
void workspaceFoldersChanged(Workspace& workspace, const Json* params);
// workspace/symbol: the rooms that match params.query, after a short slice of the index's
// work left; a client that watches no files has the folders walked again now and then.
Answer workspaceSymbolsOf(Workspace& workspace, const Json* params);

// Gives the index one slice of work when the server has nothing else to do; false once none
// is left.
bool indexZonesWhileIdle(Workspace& workspace);

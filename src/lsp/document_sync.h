// The client's documents kept in step: opened, changed, saved and closed, each change checked
// and its findings published.
#pragma once

#include "lsp/json_access.h"
#include "lsp/workspace.h"

// textDocument/didOpen: the document is checked and its findings published.
void openDocument(Workspace& workspace, const Json* params);
// textDocument/didChange: the whole text or ranges of it replaced, in order.
void changeDocument(Workspace& workspace, const Json* params);
// textDocument/didClose: the document and its findings leave the editor.
void closeDocument(Workspace& workspace, const Json* params);
// textDocument/didSave: the text as saved, when the client sends it and it differs.
void saveDocument(Workspace& workspace, const Json* params);

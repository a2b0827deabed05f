// The language server's methods beyond its lifecycle, one row each: the method's name, what
// it adds to the capabilities that initialize announces, and its handler. A new method is a
// new row of method_table.cpp. A request about one open document takes its handler from
// onDocument(f), atPosition(f) or inRange(f) there, which read params.textDocument (and
// params.position or params.range) and call f(at), f(at, offset) or f(at, from, to), with the
// params after them when f takes them too; any other request is a function of the Workspace
// and the params.
#pragma once

#include <functional>
#include <string_view>

#include "lsp/json_access.h"
#include "lsp/protocol.h"
#include "lsp/workspace.h"

struct Method {
  using Request = std::function<Answer(Workspace& workspace, const Json* params)>;
  using Notification = std::function<void(Workspace& workspace, const Json* params)>;

  std::string_view name;
  // The member of ServerCapabilities that announces the method, and its value; empty for a
  // method announced by none. Objects that rows give the same member are merged, so that each
  // row announces only its own part (textDocumentSync's openClose, change and save).
  std::string_view capability;
  Json announced;
  // One of the two: a request's answer, or what a notification does.
  Request request = nullptr;
  Notification notification = nullptr;
};

// The row named `name`, or null.
const Method* methodNamed(std::string_view name);

// The ServerCapabilities that the rows announce.
Json announcedCapabilities();

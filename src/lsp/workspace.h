// What every method of the language server is handed: the open documents, what the client
// settled at initialize, and the way to the client.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lsp/json_access.h"
#include "lsp/text_document.h"
#include "lsp/zone_document.h"
#include "lsp/zone_index.h"

struct Workspace {
  using Send = std::function<void(const std::string& body)>;
  explicit Workspace(Send sender) : send(std::move(sender)) {}

  // The open document that params.textDocument.uri names, or null.
  ZoneDocument* documentOf(const Json* params) const;

  // Sends a notification to the client.
  void notify(const std::string& method, Json params) const;
  // Sends the document's findings to the client.
  void publish(const ZoneDocument& document) const;

  Send send;
  std::map<std::string, std::unique_ptr<ZoneDocument>> documents;
  PositionEncoding encoding = PositionEncoding::Utf16;
  LoneCr loneCr = LoneCr::EndsLine;  // as the client's editor holds it

  // The zone files of the workspace's folders, for workspace/symbol.
  std::vector<std::filesystem::path> folders;
  bool clientWatches = false;  // the client watches files for the server when asked
  ZoneIndex zones;
};

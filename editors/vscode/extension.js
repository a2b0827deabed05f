// Starts `zonecheck --lsp` for the zone files VS Code opens: VS Code speaks to a language
// server only through an extension such as this one.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const command = vscode.workspace.getConfiguration('zonecheck').get('path') || 'zonecheck';
  client = new LanguageClient(
    'zonecheck',
    'zonecheck',
    { command, args: ['--lsp'] },
    { documentSelector: [{ scheme: 'file', language: 'quorbuilder-zone' }] },
  );
  context.subscriptions.push(client);
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };

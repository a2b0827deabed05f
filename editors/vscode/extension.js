// Starts `zonecheck --lsp` for the zone files VS Code opens (VS Code speaks to a language
// server only through an extension such as this one), says plainly when the program cannot be
// found or started, starts it again when zonecheck.path changes or the server dies (a few
// times), and opens the map beside a zone.
const vscode = require('vscode');
const { LanguageClient, CloseAction, ErrorAction } = require('vscode-languageclient/node');
const { findZonecheck, startError, notFoundMessage, cannotStartMessage } = require('./zonecheck_program');
const { showMap } = require('./map_panel');

// The server is started again after this many deaths within the window, and then left.
const RESTARTS = 3;
const RESTART_WINDOW_MS = 3 * 60 * 1000;

let client;
let output;
let starting = Promise.resolve();

// Restarts the client when the server's connection closes, RESTARTS times in a window, then
// says that it stopped for good.
function restartingErrorHandler(file) {
  let deaths = [];
  return {
    error(_error, _message, count) {
      return { action: count && count <= 3 ? ErrorAction.Continue : ErrorAction.Shutdown, handled: true };
    },
    closed() {
      const now = Date.now();
      deaths = deaths.filter((when) => now - when < RESTART_WINDOW_MS).concat(now);
      if (deaths.length <= RESTARTS) {
        output.appendLine(`zonecheck at ${file} stopped; starting it again (${deaths.length} of ${RESTARTS}).`);
        return { action: CloseAction.Restart, handled: true };
      }
      return {
        action: CloseAction.DoNotRestart,
        message: `zonecheck at ${file} stopped ${deaths.length} times in 3 minutes and is not started again; ` +
          'see the zonecheck output, then run "Zone: Restart zonecheck".',
      };
    },
  };
}

// The server's lenses ask VS Code to list a room's exits with editor.action.showReferences,
// whose arguments VS Code takes only as its own types: the protocol's JSON is turned into them.
function showReferencesLenses(lenses, converter) {
  for (const lens of lenses || []) {
    const command = lens.command;
    if (!command || command.command !== 'editor.action.showReferences') continue;
    const [uri, position, locations] = command.arguments || [];
    if (typeof uri !== 'string' || !position || !Array.isArray(locations)) continue;
    command.arguments = [converter.asUri(uri), converter.asPosition(position),
      locations.map((location) => converter.asLocation(location))];
  }
  return lenses;
}

function firstFolder() {
  const folders = vscode.workspace.workspaceFolders;
  return folders && folders.length ? folders[0].uri.fsPath : undefined;
}

async function offerSettings(message) {
  const choice = await vscode.window.showErrorMessage(message, 'Open Settings');
  if (choice === 'Open Settings')
    await vscode.commands.executeCommand('workbench.action.openSettings', 'zonecheck.path');
}

async function startClient() {
  const setting = vscode.workspace.getConfiguration('zonecheck').get('path');
  const found = findZonecheck(setting, { folder: firstFolder() });
  if (!found.file) {
    output.appendLine(notFoundMessage(found.where));
    offerSettings(notFoundMessage(found.where));
    return;
  }
  const error = await startError(found.file);
  if (error) {
    output.appendLine(cannotStartMessage(found.file, error));
    offerSettings(cannotStartMessage(found.file, error));
    return;
  }
  const started = new LanguageClient(
    'zonecheck',
    'zonecheck',
    { command: found.file, args: ['--lsp'] },
    {
      documentSelector: [{ scheme: 'file', language: 'quorbuilder-zone' }],
      outputChannel: output,
      errorHandler: restartingErrorHandler(found.file),
      // The client's own notice on a failed start is generic; ours names the program.
      initializationFailedHandler: () => false,
      middleware: {
        provideCodeLenses: async (document, token, next) =>
          showReferencesLenses(await next(document, token), started.protocol2CodeConverter),
        resolveCodeLens: async (lens, token, next) =>
          showReferencesLenses([await next(lens, token)], started.protocol2CodeConverter)[0],
      },
    },
  );
  try {
    await started.start();
    client = started;
  } catch (error) {
    output.appendLine(cannotStartMessage(found.file, error));
    offerSettings(cannotStartMessage(found.file, error));
    try {
      await started.dispose();
    } catch {
      // It never ran.
    }
  }
}

async function stopClient() {
  const running = client;
  client = undefined;
  if (!running) return;
  try {
    await running.stop();
  } catch {
    // A server that has died already has nothing left to stop.
  }
}

// Start and stop follow one another: a change of the setting while the server starts waits
// for that start to finish.
function restart() {
  starting = starting.then(stopClient).then(startClient);
  return starting;
}

function activate(context) {
  output = vscode.window.createOutputChannel('zonecheck');
  context.subscriptions.push(
    output,
    vscode.workspace.onDidChangeConfiguration((event) => {
      if (event.affectsConfiguration('zonecheck.path')) restart();
    }),
    vscode.commands.registerCommand('zonecheck.restart', restart),
    vscode.commands.registerCommand('zonecheck.showMap', () => showMap(() => client)),
    { dispose: stopClient },
  );
  return restart();
}

function deactivate() {
  return starting.then(stopClient);
}

// The last start or stop, finished.
function settled() {
  return starting;
}

module.exports = { activate, deactivate, settled, restartingErrorHandler, showReferencesLenses };

// "Zone: Show map": a webview beside the zone with the server's SVG of the document as it
// stands in the editor, drawn again after each change; the cursor's room is framed, and a
// click on a room or a stub moves the cursor there.
const vscode = require('vscode');
const { mapPage, readMessage, roomOfLine, newNonce } = require('./map_page');

const MAP_REQUEST = 'zonecheck/map';
const METHOD_NOT_FOUND = -32601;
const REDRAW_DELAY_MS = 250;

// One panel per zone document, by its URI.
const panels = new Map();

class MapPanel {
  constructor(document, column, client) {
    this.document = document;
    this.editorColumn = column;
    this.client = client;
    this.timer = undefined;
    this.panel = vscode.window.createWebviewPanel(
      'zonecheck.map',
      `Map: ${document.uri.path.split('/').pop()}`,
      { viewColumn: vscode.ViewColumn.Beside, preserveFocus: true },
      { enableScripts: true, localResourceRoots: [], enableFindWidget: true },
    );
    this.panel.webview.html = mapPage(newNonce());
    const key = document.uri.toString();
    this.listeners = [
      this.panel.webview.onDidReceiveMessage((message) => this.received(message)),
      vscode.workspace.onDidChangeTextDocument((event) => {
        if (event.document.uri.toString() === key) this.redrawSoon();
      }),
      vscode.window.onDidChangeTextEditorSelection((event) => {
        if (event.textEditor.document.uri.toString() === key) this.frameCursor(event.textEditor);
      }),
      vscode.workspace.onDidCloseTextDocument((closed) => {
        if (closed.uri.toString() === key) this.panel.dispose();
      }),
    ];
    this.panel.onDidDispose(() => {
      clearTimeout(this.timer);
      for (const listener of this.listeners) listener.dispose();
      panels.delete(key);
    });
  }

  redrawSoon() {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.draw(), REDRAW_DELAY_MS);
  }

  async draw() {
    const client = this.client();
    if (!client) return; // the server is not running: the map stays as it was drawn last
    try {
      const result = await client.sendRequest(MAP_REQUEST, {
        textDocument: { uri: this.document.uri.toString() },
      });
      if (result && typeof result.svg === 'string')
        await this.panel.webview.postMessage({ type: 'svg', svg: result.svg });
    } catch (error) {
      // A change typed while the last answer was on its way: the next draw follows it.
      if (error && error.code === -32800) return;
      vscode.window.setStatusBarMessage(`zonecheck: the map could not be drawn (${error.message})`, 5000);
    }
  }

  frameCursor(editor) {
    const line = editor.document.lineAt(editor.selection.active.line).text;
    this.panel.webview.postMessage({ type: 'cursor', room: roomOfLine(line) });
  }

  async received(raw) {
    const message = readMessage(raw);
    if (!message) return;
    if (message.type === 'ready') {
      await this.draw();
      const editor = vscode.window.visibleTextEditors.find((e) => e.document === this.document);
      if (editor) this.frameCursor(editor);
      return;
    }
    await this.goToRoom(message.room);
  }

  // Puts the cursor at the start of the room's first line, as the outline has it.
  async goToRoom(room) {
    const line = await firstLineOf(this.document, room);
    if (line === undefined) {
      vscode.window.setStatusBarMessage(`zonecheck: room ${room} has no line in this zone`, 5000);
      return;
    }
    const shown = vscode.window.visibleTextEditors.find((e) => e.document === this.document);
    const position = new vscode.Position(line, 0);
    await vscode.window.showTextDocument(this.document, {
      viewColumn: shown ? shown.viewColumn : this.editorColumn,
      selection: new vscode.Range(position, position),
      preserveFocus: false,
    });
  }
}

// The first line of the room: from the server's outline ("12 Mill Street"), or else the first
// line that opens with its digits.
async function firstLineOf(document, room) {
  let symbols = [];
  try {
    symbols = (await vscode.commands.executeCommand('vscode.executeDocumentSymbolProvider', document.uri)) || [];
  } catch {
    symbols = [];
  }
  for (const symbol of symbols) {
    const name = symbol.name || '';
    if (name === String(room) || name.startsWith(`${room} `)) {
      const range = symbol.range || (symbol.location && symbol.location.range);
      if (range) return range.start.line;
    }
  }
  for (let line = 0; line < document.lineCount; ++line)
    if (roomOfLine(document.lineAt(line).text) === room) return line;
  return undefined;
}

// The command: opens (or shows again) the map of the active zone, once the server answers
// the map's request.
async function showMap(client) {
  // The active zone, or else one in view (the map's own panel may have the focus).
  const isZone = (e) => e && e.document.languageId === 'quorbuilder-zone';
  const editor = isZone(vscode.window.activeTextEditor)
    ? vscode.window.activeTextEditor
    : vscode.window.visibleTextEditors.find(isZone);
  if (!editor) {
    vscode.window.showInformationMessage('Zone: Show map draws the map of a zone file: open one first.');
    return;
  }
  const running = client();
  if (!running) {
    vscode.window.showErrorMessage('zonecheck is not running, so there is no map: see the zonecheck output.');
    return;
  }
  const key = editor.document.uri.toString();
  if (panels.has(key)) {
    panels.get(key).panel.reveal(vscode.ViewColumn.Beside, true);
    return;
  }
  try {
    await running.sendRequest(MAP_REQUEST, { textDocument: { uri: key } });
  } catch (error) {
    if (error && error.code === METHOD_NOT_FOUND) {
      vscode.window.showWarningMessage(
        'This zonecheck does not offer the map (it has no zonecheck/map request); `zonecheck --svg FILE` draws the saved file.',
      );
      return;
    }
    vscode.window.showErrorMessage(`zonecheck could not draw the map: ${error.message}`);
    return;
  }
  panels.set(key, new MapPanel(editor.document, editor.viewColumn, client));
}

module.exports = { showMap, firstLineOf };

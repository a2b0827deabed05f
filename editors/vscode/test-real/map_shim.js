#!/usr/bin/env node
// Stands between VS Code and a zonecheck --lsp that has no zonecheck/map yet, and answers that
// request with `zonecheck --svg` of the text the editor holds (kept from didOpen and didChange):
// the test drives the extension's map through it until the server draws the map itself.
// Every other message passes through unchanged.
//   map_shim.js ZONECHECK --lsp
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { frame, readMessages } = require('./lsp_probe');

const [program, ...args] = process.argv.slice(2);
const server = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
const texts = new Map();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zonecheck-map-'));

function offsetOf(text, position) {
  let offset = 0;
  for (let line = 0; line < position.line; ++line) {
    const end = text.slice(offset).search(/\r\n|\r|\n/);
    if (end < 0) return text.length;
    offset += end + (text.startsWith('\r\n', offset + end) ? 2 : 1);
  }
  return Math.min(text.length, offset + position.character);
}

function drawn(uri) {
  const file = path.join(scratch, 'zone.txt');
  fs.writeFileSync(file, texts.get(uri) || '');
  // zonecheck ends with status 1 for a zone with errors, and still draws it.
  const run = spawnSync(program, ['--svg', file], { encoding: 'utf8' });
  if (!run.stdout.includes('<svg')) throw new Error(run.stderr || 'no map');
  return run.stdout;
}

readMessages(process.stdin, (message) => {
  const params = message.params || {};
  if (message.method === 'textDocument/didOpen') texts.set(params.textDocument.uri, params.textDocument.text);
  if (message.method === 'textDocument/didChange') {
    let text = texts.get(params.textDocument.uri) || '';
    for (const change of params.contentChanges)
      text = change.range
        ? text.slice(0, offsetOf(text, change.range.start)) + change.text + text.slice(offsetOf(text, change.range.end))
        : change.text;
    texts.set(params.textDocument.uri, text);
  }
  if (message.method === 'zonecheck/map') {
    let answer;
    try {
      answer = { jsonrpc: '2.0', id: message.id, result: { svg: drawn(params.textDocument.uri) } };
    } catch (error) {
      answer = { jsonrpc: '2.0', id: message.id, error: { code: -32603, message: String(error.message) } };
    }
    process.stdout.write(frame(answer));
    return;
  }
  server.stdin.write(frame(message));
});
server.stdout.pipe(process.stdout);
server.on('exit', (code) => {
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(code === null ? 1 : code);
});
process.stdin.on('end', () => server.stdin.end());

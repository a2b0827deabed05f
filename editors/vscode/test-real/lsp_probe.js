// Asks `zonecheck --lsp` what it offers: its capabilities, and whether it answers the map's
// request (zonecheck/map), so that the test of a feature the server lacks says it is skipped.
const { spawn } = require('node:child_process');

function frame(message) {
  const body = Buffer.from(JSON.stringify(message), 'utf8');
  return Buffer.concat([Buffer.from(`Content-Length: ${body.length}\r\n\r\n`, 'ascii'), body]);
}

// Reads framed messages from a stream, calling `onMessage` with each.
function readMessages(stream, onMessage) {
  let buffer = Buffer.alloc(0);
  stream.on('data', (chunk) => {
    buffer = Buffer.concat([buffer, chunk]);
    for (;;) {
      const end = buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      const length = Number(/Content-Length: *(\d+)/i.exec(buffer.subarray(0, end).toString('ascii'))[1]);
      if (buffer.length < end + 4 + length) return;
      onMessage(JSON.parse(buffer.subarray(end + 4, end + 4 + length).toString('utf8')));
      buffer = buffer.subarray(end + 4 + length);
    }
  });
}

// { capabilities, map: true when zonecheck/map answers with an SVG }
function probeServer(program, zoneText) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, ['--lsp'], { stdio: ['pipe', 'pipe', 'ignore'] });
    const uri = 'file:///probe/zone.txt';
    const answers = {};
    const timer = setTimeout(() => { child.kill(); reject(new Error('zonecheck --lsp did not answer')); }, 10000);
    readMessages(child.stdout, (message) => {
      if (message.id === undefined || message.method) return;
      answers[message.id] = message;
      if (message.id === 1) {
        child.stdin.write(frame({ jsonrpc: '2.0', method: 'initialized', params: {} }));
        child.stdin.write(frame({ jsonrpc: '2.0', method: 'textDocument/didOpen', params: { textDocument: { uri, languageId: 'zone', version: 1, text: zoneText } } }));
        child.stdin.write(frame({ jsonrpc: '2.0', id: 2, method: 'zonecheck/map', params: { textDocument: { uri } } }));
      } else if (message.id === 2) {
        child.stdin.write(frame({ jsonrpc: '2.0', id: 3, method: 'shutdown' }));
      } else if (message.id === 3) {
        child.stdin.write(frame({ jsonrpc: '2.0', method: 'exit' }));
        clearTimeout(timer);
        const map = answers[2].result;
        resolve({ capabilities: answers[1].result.capabilities, map: !!(map && typeof map.svg === 'string' && map.svg.includes('<svg')) });
      }
    });
    child.on('error', reject);
    child.stdin.write(frame({ jsonrpc: '2.0', id: 1, method: 'initialize', params: { processId: null, rootUri: null, capabilities: {} } }));
  });
}

module.exports = { probeServer, frame, readMessages };

// zonecheck run on a zone's bytes for the page: its findings, each with the room its line is
// about, and its SVG map. The page runs this in a worker of its own, after zonecheck's
// JavaScript, so that the walk never waits for it; where the browser gives no worker, in
// the page itself.
'use strict';

// A line of zonecheck's report for a file named zone.txt, and its closing summary.
const CHECKED_NAME = 'zone.txt';
const FINDING = /^zone\.txt:(\d+): (error|warning|note): (.*)$/;
const SUMMARY = /^zone\.txt: (.*)$/;

// The lines of a zone file as the programs read them: split at each LF, a CR right before it
// dropped. Line n (from 1) is lines[n - 1].
function zoneFileLines(bytes) {
  const lines = [];
  let start = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] !== 10) continue;
    const end = i > start && bytes[i - 1] === 13 ? i - 1 : i;
    lines.push(bytes.subarray(start, end));
    start = i + 1;
  }
  if (start < bytes.length) lines.push(bytes.subarray(start));
  return lines;
}

// Runs zonecheck with `args` on `bytes`, saved as `fileName`, in a fresh module of the
// compiled `wasm`. Gives back its standard output as text, and the module, whose exports
// stay usable.
async function runZonecheck(wasm, bytes, fileName, args) {
  const output = [];
  const module = await createZonecheck({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then((instance) => done(instance));
      return {};
    },
    // Standard output as the C library writes it, byte by byte, and as the platform layer's
    // own output writes it (src/platform/web_page.h): zonecheck may use either.
    stdout: (byte) => {
      if (byte !== null) output.push(byte);
    },
    stderr: () => {},
    page: {
      write: (fd, bytes) => {
        if (fd === 1) for (const byte of bytes) output.push(byte);
      },
      inputWaiting: () => true,  // standard input is empty: nothing to wait for
    },
    print() {},
    printErr() {},
  });
  // A folder of the zone's own, where no name is taken: a zone named "tmp" is a file.
  module.FS.mkdir('/zone');
  module.FS.chdir('/zone');
  module.FS.writeFile(fileName, bytes);
  module.callMain(args);
  return { text: new TextDecoder().decode(Uint8Array.from(output)), module };
}

// The room that line `n` of `lines` is about, by the loader's own reading of it; -1 for none.
function roomOfLine(module, lines, n) {
  const line = lines[n - 1];
  if (!line) return -1;
  const at = module._malloc(line.length + 1);
  module.HEAPU8.set(line, at);
  const room = module._zoneLineRoom(at, line.length);
  module._free(at);
  return room;
}

// zonecheck's findings on the zone and its map: { findings: [{ line, kind, text, room }],
// summary, svg }. The findings are read from the report of a file named zone.txt; the map
// is titled with the zone's own `name`.
async function checkZoneBytes(wasm, bytes, name) {
  const report = await runZonecheck(wasm, bytes, CHECKED_NAME, ['--color=never', CHECKED_NAME]);
  const lines = zoneFileLines(bytes);
  const findings = [];
  let summary = '';
  for (const line of report.text.split('\n')) {
    const finding = FINDING.exec(line);
    const closing = SUMMARY.exec(line);
    if (finding) {
      const n = Number(finding[1]);
      findings.push({ line: n, kind: finding[2], text: finding[3], room: roomOfLine(report.module, lines, n) });
    } else if (closing) {
      summary = closing[1];
    }
  }
  const map = await runZonecheck(wasm, bytes, name, ['--svg', '--', name]);
  return { findings, summary, svg: map.text };
}

// The module that the page's editor talks to, its language server held in it: made once, on
// the first message for it, and kept, as an editor keeps its server.
let serving = null;

function servingModule(wasm) {
  serving = serving || createZonecheck({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then((instance) => done(instance));
      return {};
    },
    page: { write: () => {}, inputWaiting: () => true },
    print() {},
    printErr() {},
  });
  return serving;
}

// Hands the language server one message body; gives back the bodies it sent, as an array.
async function serveMessage(wasm, body) {
  const module = await servingModule(wasm);
  const bytes = new TextEncoder().encode(body);
  const at = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, at);
  const replies = module.UTF8ToString(module._zonecheckServe(at, bytes.length));
  module._free(at);
  return JSON.parse(replies);
}

// The rooms that `lines` (each its bytes) are about, as roomOfLine() reads them.
async function roomsOfLines(wasm, lines) {
  const module = await servingModule(wasm);
  return lines.map((line, i) => roomOfLine(module, lines, i + 1));
}

// The zone of an area file of bytes `bytes` named `name`, imported as zoneimport imports it:
// { area: false } for a zone file, { area: true, error } for an area that does not import,
// else the import's report (zonecheckImportArea(), page_import.cpp) with the zone's `bytes`.
async function importArea(wasm, bytes, name) {
  const module = await servingModule(wasm);
  const nameBytes = new TextEncoder().encode(name);
  const at = module._malloc(bytes.length + nameBytes.length + 1);
  module.HEAPU8.set(bytes, at);
  module.HEAPU8.set(nameBytes, at + bytes.length);
  const report = JSON.parse(module.UTF8ToString(
    module._zonecheckImportArea(at + bytes.length, nameBytes.length, at, bytes.length)));
  module._free(at);
  if (report.area && report.error === undefined && report.errors === 0) {
    const zone = module._zonecheckImportedZone();
    report.bytes = module.HEAPU8.slice(zone, zone + module._zonecheckImportedZoneSize());
  }
  return report;
}

// What the page may ask: a check of a zone's bytes ({ bytes, name }), a message for the
// language server ({ serve }), the rooms of lines ({ lineRooms }), or the import of what may
// be an area file ({ importArea: bytes, name }).
function answerFor(wasm, data) {
  if (data.importArea !== undefined) return importArea(wasm, data.importArea, data.name);
  if (data.serve !== undefined) return serveMessage(wasm, data.serve);
  if (data.lineRooms !== undefined) return roomsOfLines(wasm, data.lineRooms);
  return checkZoneBytes(wasm, data.bytes, data.name);
}

// In a worker: a message { number, wasm, ... } is answered by { number, result } or
// { number, error }, in the order the messages came.
if (typeof importScripts === 'function') {
  let queue = Promise.resolve();
  self.onmessage = (event) => {
    const { number, wasm } = event.data;
    queue = queue.then(async () => {
      try {
        self.postMessage({ number, result: await answerFor(wasm, event.data) });
      } catch (error) {
        self.postMessage({ number, error: String(error && error.message ? error.message : error) });
      }
    });
  };
}

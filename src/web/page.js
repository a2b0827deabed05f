// The page: a zone, dropped on it, chosen or held in the link, stands in the editor, and is
// walked on the console by the emulator's own WebAssembly, while zonecheck's map and findings
// of it stand beside the walk and follow the text; the page can save itself with the zone in
// it, or put the zone in a link. Everything runs here: nothing is fetched and nothing sent.
// This part ties the others together; page_start.js, the last part, starts it.

// The page as it came, before anything here changes it: what "save" writes out again.
const pristine = document.documentElement.cloneNode(true);
const $ = (id) => document.getElementById(id);
const ZOOM_STEP = 1.25;

// What the page holds gzipped, in base64, in the element `id`.
async function inlinedBytes(id) {
  const gzipped = bytesOfBase64($(id).textContent);
  const stream = new Blob([gzipped]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(stream).arrayBuffer();
}
// The two programs' WebAssembly, compiled once for every run, and zonecheck's worker script.
const emulatorWasm = inlinedBytes('quorbuilder-wasm').then((bytes) => WebAssembly.compile(bytes));
const zonecheckWasm = inlinedBytes('zonecheck-wasm').then((bytes) => WebAssembly.compile(bytes));
const zonecheckWorkerSource = inlinedBytes('zonecheck-worker')
  .then((bytes) => new TextDecoder().decode(bytes));
// The emulator's JavaScript, run once as a script of its own: it sets createQuorbuilder.
const emulatorScript = inlinedBytes('quorbuilder-js')
  .then((bytes) => runInPage(new TextDecoder().decode(bytes)));
// CodeMirror, run the same way: it sets the global CodeMirror.
const codeMirror = inlinedBytes('editor-js')
  .then((bytes) => runInPage(new TextDecoder().decode(bytes))).then(() => window.CodeMirror);
const MAP_PAUSE = 250;  // ms without typing before the map is drawn again

// The page's state, for its looks and for anyone driving it: empty (no zone yet), busy, key
// (the pause waits), line (the emulator waits for a line), ended.
function setState(state) {
  document.body.dataset.state = state;
}

function failed(what, error) {
  consolePane.note(what + ': ' + (error && error.message ? error.message : String(error)));
  console.error(error);
}

const consolePane = new ConsolePane($('console'), (room) => {
  map.markHere(room);
  showWhere();
});
// A click on a room moves the editor to the room's first line; with Shift (or the /goto
// button, for the framed room) it is typed in the walk, as the builder would type it, so that
// the walk stays a true walk.
function gotoInWalk(room) {
  if (!walk) return;
  walk.pressKey();  // a click during the pause is its key press too
  typeLine('/goto ' + room);
  commandLine.focus();
}
let framed = null;  // the room framed on the map: the cursor's, or a finding's
function frameRoom(room, where) {
  framed = room;
  $('goto').disabled = room === null || room < 0;
  if (room === null || room < 0) {
    map.point(null);
    $('where').textContent = where + ' is about no room.';
  } else if (!map.point(room)) {
    $('where').textContent = where + ' is about room ' + room + ', which is not on the map.';
  } else {
    $('where').textContent = where + ': room ' + room + '.';
  }
}
const map = new MapView($('map'), (room, event) => {
  if (event.shiftKey || event.altKey) {
    gotoInWalk(room);
    return;
  }
  frameRoom(room, 'Room ' + room);
  editorReady.then((editor) => editor.goToRoom(room));
});
$('goto').addEventListener('click', () => {
  if (framed !== null && framed >= 0) gotoInWalk(framed);
});
const findings = new FindingsList($('findings'), $('findings-summary'), (finding) => {
  frameRoom(finding.room, 'Line ' + finding.line);
  editorReady.then((editor) => editor.goToLine(finding.line));
});
// Two workers: one draws the maps, the other serves the editor, which never waits for a map.
const checker = startChecker(zonecheckWasm, zonecheckWorkerSource);
const server = startChecker(zonecheckWasm, zonecheckWorkerSource);

// ---- the editor

function editorNote(text) {
  $('editor-note').textContent = text;
  $('editor-note').hidden = text === '';
}
editorNote('');

let mapTimer = 0;
const client = new LanguageClient(server.ask, (method, params) => {
  if (method === 'textDocument/publishDiagnostics') editorReady.then((editor) => editor.showDiagnostics(params));
});
const editorReady = Promise.all([codeMirror, client.ready]).then(([CM]) => new ZoneEditor($('editor'), CM, client, {
  edited() {
    editorNote('');
    clearTimeout(mapTimer);
    mapTimer = setTimeout(() => {
      if (walk) checkZone(walk.zone);
    }, MAP_PAUSE);
  },
  async cursorLine(line) {
    const editor = await editorReady;
    const [room] = await server.ask({ lineRooms: [editor.lineBytes(line)] });
    frameRoom(room, 'Line ' + line);
  },
  async findings(diagnostics) {
    const editor = await editorReady;
    const lines = diagnostics.map((d) => d.range.start.line + 1);
    // The import's own findings first, as zonecheck gives them for an area file.
    const area = walk && walk.zone.area ? walk.zone.area : null;
    const imported = area ? area.report.findings : [];
    lines.push(...imported.map((f) => f.zoneLine));
    const rooms = await server.ask({ lineRooms: lines.map((line) => editor.lineBytes(line)) });
    const shown = imported.map((f, i) => ({ line: f.zoneLine, place: area.name + ':' + f.line,
      kind: f.kind, text: f.text, room: rooms[diagnostics.length + i] }));
    // As zonecheck's report shows them: a warning with its name, each note after its finding.
    diagnostics.forEach((d, i) => {
      const warning = d.severity !== 1;
      shown.push({ line: lines[i], kind: warning ? 'warning' : 'error', room: rooms[i],
        text: d.message + (warning && d.code ? ' [-W' + d.code + ']' : '') });
      for (const note of d.relatedInformation || []) {
        shown.push({ line: note.location.range.start.line + 1, kind: 'note', text: note.message, room: rooms[i] });
      }
    });
    findings.show(shown, summaryText());
  },
  refused: editorNote,
}));
editorReady.catch((error) => failed('The editor would not start', error));
let findingsSummary = '';

// zonecheck's summary of the zone, and, for an area file's, the import's own warnings, which
// its count leaves out.
function summaryText() {
  const area = walk && walk.zone.area;
  if (!area || area.report.warnings === 0 || findingsSummary === '') return findingsSummary;
  const n = area.report.warnings;
  return findingsSummary + '; the import, ' + n + ' warning' + (n === 1 ? '' : 's');
}

function showWhere() {
  $('where').textContent = map.where();
}

// ---- the walk

let walk = null;

function startWalk(zone) {
  if (walk) walk.live = false;
  $('walk-again').disabled = false;
  consolePane.clear();
  map.markHere(null);
  showWhere();
  const started = new Walk(zone, { wasm: emulatorWasm, consolePane, setState, zoneRead });
  walk = started;
  emulatorScript.then(() => started.start(), (error) => failed('quorbuilder would not start', error));
}

// What "load" found on reading the zone again.
function zoneRead(zone, outcome) {
  if (outcome === 'changed') {
    checkZone(zone);
  } else if (outcome !== 'same' && outcome !== 'gone') {
    consolePane.note('This browser cannot read ' + zone.name + ' again (' +
      (outcome && outcome.name ? outcome.name : outcome) + '), so "load" reads it as it was ' +
      'when it was opened. To walk your edits, open the file again' +
      (window.showOpenFilePicker ? ' with Open zone…, which lets the browser read it anew.' : '.'));
  }
}

// Types `line` and its LF, as a terminal sends it: shown, kept in the history, read.
function typeLine(line) {
  if (!walk) {
    consolePane.note('Open a zone first: drop a zone file on this page, or use Open zone….');
    return;
  }
  if (walk.ended) {
    // Lines typed past "quit" are nobody's, as on a terminal; an empty one walks anew.
    if (line === '') startWalk(walk.zone);
    return;
  }
  consolePane.echo(line);
  commandLine.remember(line);
  walk.type(new TextEncoder().encode(line + '\n'));
}

// Ctrl+D, as on a terminal: a line begun goes as it is, without an LF; on an empty line the
// input ends.
function endOfInput(begun) {
  if (!walk || walk.ended) return;
  if (begun === '') {
    consolePane.note('End of input (Ctrl+D).');
    walk.endInput();
  } else {
    consolePane.append(begun, 'typed');
    walk.type(new TextEncoder().encode(begun));
  }
}

const commandLine = new CommandLine($('command-form'), $('command'),
  { onLine: typeLine, onEndOfInput: endOfInput });

// Whether `target` is in the editor pane.
function inEditor(target) {
  return target instanceof Element && target.closest('#editor-pane') !== null;
}

// The keys that the page's own controls keep at the pause: Tab moves the focus on, Enter and
// Space work the button the focus is on, a finding keeps the keys that choose one, and the
// editor all of its own.
function controlsKey(event) {
  if (event.key === 'Tab') return true;
  const target = event.target;
  if (inEditor(target)) return true;  // the editor's keys are the text's
  if (target instanceof HTMLButtonElement) return event.key === 'Enter' || event.key === ' ';
  return findings.ownsKey(event);
}

// The pause takes one key press, wherever the focus is; the key is not typed. Shift, Ctrl and
// the like alone are no key, and keys with Ctrl or Cmd stay the browser's (copy).
const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'Fn']);
document.addEventListener('keydown', (event) => {
  if (!walk || MODIFIERS.has(event.key) || event.ctrlKey || event.metaKey) return;
  if (controlsKey(event)) return;
  if (walk.pressKey()) {
    event.preventDefault();
    event.stopPropagation();
    commandLine.focus();
  }
}, true);

// Without a keyboard (a phone's), a tap on the pause's bar is its key.
$('pause-hint').addEventListener('click', () => {
  if (walk && walk.pressKey()) commandLine.focus();
});

// A character typed anywhere else on the page goes to the command line, as in a console.
document.addEventListener('keydown', (event) => {
  const target = event.target;
  const elsewhere = !(target instanceof HTMLInputElement || target instanceof HTMLButtonElement ||
    inEditor(target));
  if (elsewhere && !event.defaultPrevented && event.key.length === 1 && !event.ctrlKey &&
      !event.metaKey && !event.altKey) {
    commandLine.focus();
  }
});

// ---- the map and the findings

let checked = 0;  // the latest check; an earlier one that ends later is dropped

async function checkZone(zone) {
  const number = ++checked;
  try {
    const result = await checker.check(await zone.read(), zone.name);
    if (number !== checked) return;
    findingsSummary = result.summary;
    $('findings-summary').textContent = summaryText();
    map.show(result.svg);
    if (framed !== null && framed >= 0) map.point(framed);
    showWhere();
  } catch (error) {
    failed('zonecheck stopped', error);
  }
}

$('zoom-in').addEventListener('click', () => map.zoomBy(ZOOM_STEP));
$('zoom-out').addEventListener('click', () => map.zoomBy(1 / ZOOM_STEP));
$('zoom-fit').addEventListener('click', () => map.fit());

// ---- opening a zone

let opening = 0;  // zones opened, or files begun to be read: the latest one wins

// The walk starts first, and zonecheck once the walk waits: even where zonecheck runs in the
// page, it never holds up the start-up report.
async function openZone(zone) {
  const number = ++opening;  // a file still being read when another zone opens is not opened after it
  const editor = await editorReady;
  if (number !== opening || !editor.open(zone.bytes, zone.name)) return;
  follower.stop();
  // The walk's "load" reads the editor's text as it stands; while nothing has been typed in
  // it, the file as it is now (where the browser can read it again), which the editor then
  // holds.
  zone.readFile = zone.read;
  zone.read = async () => {
    if (walk.zone !== zone) return zone.bytes;  // a zone left: the editor holds another
    if (editor.edited || !zone.again) return editor.bytes();
    const bytes = await zone.readFile();
    // Another zone may have opened while the file was read.
    if (walk.zone === zone && !sameBytes(bytes, editor.bytes())) editor.open(bytes, zone.name);
    return bytes;
  };
  map.placeholder('Drawing the map…');
  findings.show([], '');
  findingsSummary = '';
  frameRoom(null, '');
  $('where').textContent = '';
  $('zone-name').textContent = zone.name + (zone.area ? ', imported from ' + zone.area.name : '') +
    (zone.again ? '' : ' (kept in this page)');
  $('zone-name').title = zone.name;
  if (zone.area) editorNote(importNote(zone.area));
  for (const id of ['save', 'copy-link']) $(id).disabled = false;
  $('follow').disabled = !zone.handle;
  $('follow').textContent = 'Follow this file';
  startWalk(zone);
  walk.firstWait.then(() => checkZone(zone));
  commandLine.focus();
}

$('walk-again').addEventListener('click', async () => {
  if (!walk) return;
  walk.zone.bytes = await walk.zone.read();
  startWalk(walk.zone);
  commandLine.focus();
});

// Opens `file`, read through `handle` (or a promise of it) where there is one.
async function openFile(file, handle) {
  const number = ++opening;
  try {
    const zone = await zoneOfArea(await zoneOfFile(file, await handle));
    if (number === opening) openZone(zone);
  } catch (error) {
    if (number !== opening) return;
    if (error instanceof ImportFailure) {
      const text = file.name + ' is an area file that does not import as a zone: ' + error.message;
      editorNote(text);
      consolePane.note(text);
      return;
    }
    failed('Cannot read ' + file.name, error);
  }
}

// Where the browser gives a file handle (Chromium's), "load" reads the file anew through it.
$('open').addEventListener('click', async () => {
  if (!window.showOpenFilePicker) {
    $('file-input').click();
    return;
  }
  let handles;
  try {
    handles = await window.showOpenFilePicker();
  } catch (error) {
    return;  // the builder closed the picker
  }
  openFile(await handles[0].getFile(), handles[0]);
});

$('file-input').addEventListener('change', (event) => {
  const file = event.target.files[0];
  if (file) openFile(file, null);
  event.target.value = '';
});

let dragDepth = 0;  // dragenter and dragleave come for every element crossed
document.addEventListener('dragenter', (event) => {
  event.preventDefault();
  if (dragDepth++ === 0) document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => {
  if (--dragDepth <= 0) {
    dragDepth = 0;
    document.body.classList.remove('dragging');
  }
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  dragDepth = 0;
  document.body.classList.remove('dragging');
  const item = [...event.dataTransfer.items].find((i) => i.kind === 'file');
  if (!item) return;
  // Both are asked for at once: a drop's items can be read only during the event. Without a
  // handle on a file, the file as dropped.
  const handle = item.getAsFileSystemHandle
    ? item.getAsFileSystemHandle().then((got) => (got && got.kind === 'file' ? got : null), () => null)
    : null;
  openFile(item.getAsFile(), handle);
});

$('example').addEventListener('click', () => {
  const example = $('example-zone');
  openZone(zoneOfBytes(example.dataset.name, bytesOfBase64(example.textContent)));
});

$('save').addEventListener('click', async () => {
  if (!walk) return;
  const zone = Object.assign({}, walk.zone, { bytes: await walk.zone.read() });
  download(savedPageHtml(pristine, zone), savedPageName(zone.name));
});


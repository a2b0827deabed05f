// The page: a zone, dropped on it or chosen, is walked on the console by the emulator's own
// WebAssembly, while zonecheck's map and findings of it stand beside the walk; the page can
// save itself with the zone in it. Everything runs here: nothing is fetched and nothing sent.
// This part ties the others together; it comes last in the page's script.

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
const map = new MapView($('map'), (room) => {
  // A click on a room is typed, as the builder would type it: the walk stays a true walk.
  if (!walk) return;
  walk.pressKey();  // a click during the pause is its key press too
  typeLine('/goto ' + room);
  commandLine.focus();
});
const findings = new FindingsList($('findings'), $('findings-summary'), (finding) => {
  const where = 'Line ' + finding.line;
  if (finding.room < 0) {
    map.point(null);
    $('where').textContent = where + ' is about no room.';
  } else if (!map.point(finding.room)) {
    $('where').textContent = where + ' is about room ' + finding.room + ', which is not on the map.';
  } else {
    $('where').textContent = where + ': room ' + finding.room + '.';
  }
});
const checker = startChecker(zonecheckWasm, zonecheckWorkerSource);

function showWhere() {
  $('where').textContent = map.where();
}

// ---- the walk

let walk = null;

function startWalk(zone) {
  if (walk) walk.live = false;
  consolePane.clear();
  map.markHere(null);
  showWhere();
  walk = new Walk(zone, { wasm: emulatorWasm, consolePane, setState, zoneRead });
  walk.start();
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

// The keys that the page's own controls keep at the pause: Tab moves the focus on, Enter and
// Space work the button the focus is on, and a finding keeps the keys that choose one.
function controlsKey(event) {
  if (event.key === 'Tab') return true;
  const target = event.target;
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
  const elsewhere = !(target instanceof HTMLInputElement || target instanceof HTMLButtonElement);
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
    const result = await checker.check(zone.bytes, zone.name);
    if (number !== checked) return;
    findings.show(result.findings, result.summary);
    map.show(result.svg);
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
function openZone(zone) {
  opening++;  // a file still being read when another zone opens is not opened after it
  map.placeholder('Drawing the map…');
  findings.show([], '');
  $('zone-name').textContent = zone.name + (zone.again ? '' : ' (kept in this page)');
  $('zone-name').title = zone.name;
  $('save').disabled = false;
  startWalk(zone);
  walk.firstWait.then(() => checkZone(zone));
  commandLine.focus();
}

// Opens `file`, read through `handle` (or a promise of it) where there is one.
async function openFile(file, handle) {
  const number = ++opening;
  try {
    const zone = await zoneOfFile(file, await handle);
    if (number === opening) openZone(zone);
  } catch (error) {
    if (number === opening) failed('Cannot read ' + file.name, error);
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

$('save').addEventListener('click', () => {
  if (walk) download(savedPageHtml(pristine, walk.zone), savedPageName(walk.zone.name));
});

// ---- start: a page saved with a zone walks it at once

const saved = $('saved-zone');
if (saved) {
  openZone(zoneOfBytes(saved.dataset.name, bytesOfBase64(saved.textContent)));
} else {
  setState('empty');
  consolePane.note('Drop a zone file on this page, or choose one with Open zone…, to walk it ' +
    'as the game shows it; its map and zonecheck\'s findings show beside the walk. ' +
    'Nothing leaves this computer: the page runs both programs itself.');
}

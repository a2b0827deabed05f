// The page: a zone, dropped on it or chosen, is walked on a console by the emulator's own
// WebAssembly, while zonecheck's map and findings of it stand beside the walk; the page can
// save itself with the zone in it. Everything runs here: nothing is fetched and nothing sent.
'use strict';
(() => {
  // The page as it came, before anything here changes it: what "save" writes out again.
  const pristine = document.documentElement.cloneNode(true);
  const $ = (id) => document.getElementById(id);

  // The emulator's prompt, "o 120[12:0]>": the room the walk is in.
  const PROMPT = /^o -?\d+\[-?\d+:(\d+)\]>$/;
  const PROMPT_LONGEST = 64;  // no prompt is longer; a longer line is no prompt
  const UNNAMED = 'zone.txt';  // the name of a zone whose file had none
  const ZOOM_STEP = 1.25;

  // ---- bytes

  function bytesOfBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function base64OfBytes(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // ---- the two programs' WebAssembly, inlined in the page gzipped

  async function compileInlined(id) {
    const gzipped = bytesOfBase64($(id).textContent);
    const stream = new Blob([gzipped]).stream().pipeThrough(new DecompressionStream('gzip'));
    return WebAssembly.compile(await new Response(stream).arrayBuffer());
  }
  const emulatorWasm = compileInlined('quorbuilder-wasm');
  const zonecheckWasm = compileInlined('zonecheck-wasm');

  // What each program's module factory is given: its compiled WebAssembly, and silence where
  // the page has not said where output goes.
  function moduleOptions(wasm, options) {
    return Object.assign({
      instantiateWasm(imports, done) {
        wasm.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => done(instance))
          .catch((error) => failed('The WebAssembly would not start', error));
        return {};
      },
      print() {},
      printErr() {},
    }, options);
  }

  // main(argc, argv) of `module` called with `args`: its argc and argv.
  function mainArguments(module, args) {
    const pointers = args.map((arg) => {
      const bytes = new TextEncoder().encode(arg + '\0');
      const at = module._malloc(bytes.length);
      module.HEAPU8.set(bytes, at);
      return at;
    });
    pointers.push(0);
    const argv = module._malloc(4 * pointers.length);
    module.HEAP32.set(pointers, argv >> 2);
    return [args.length, argv];
  }

  // ---- the page's state, for its looks: empty, busy, key, line or ended

  function setState(state) {
    document.body.dataset.state = state;
  }

  function failed(what, error) {
    consolePane.note(what + ': ' + (error && error.message ? error.message : String(error)));
    console.error(error);
  }

  // ---- the console

  const consolePane = {
    element: $('console'),

    clear() {
      this.element.textContent = '';
      this.decoders = { 1: new ByteTextDecoder(), 2: new ByteTextDecoder() };
      this.line = '';  // the output line begun and not ended; null when too long for a prompt
    },

    // Adds `text` in a span of the class `kind`: out and err for the program's output, typed
    // for what was typed, note for the page's own words.
    append(text, kind) {
      if (text === '') return;
      const view = this.element;
      const atBottom = view.scrollHeight - view.scrollTop - view.clientHeight < 24;
      const last = view.lastChild;
      if (last && last.className === kind && kind !== 'note') {
        last.firstChild.appendData(text);
      } else {
        const span = document.createElement('span');
        span.className = kind;
        span.textContent = text;
        view.append(span);
      }
      if (atBottom) view.scrollTop = view.scrollHeight;
    },

    write(fd, bytes) {
      const stream = fd === 2 ? 2 : 1;
      const text = this.decoders[stream].decode(bytes);
      this.append(text, stream === 2 ? 'err' : 'out');
      if (stream === 1) this.watchForPrompt(text);
    },

    // The program has ended: what a cut UTF-8 sequence held back is shown as it stands.
    end() {
      this.append(this.decoders[1].end(), 'out');
      this.append(this.decoders[2].end(), 'err');
    },

    watchForPrompt(text) {
      let start = 0;
      for (let lf = text.indexOf('\n'); lf >= 0; lf = text.indexOf('\n', start)) {
        const line = this.line === null ? null : this.line + text.slice(start, lf);
        const prompt = line !== null && PROMPT.exec(line);
        if (prompt) walkShowsRoom(Number(prompt[1]));
        this.line = '';
        start = lf + 1;
      }
      if (this.line !== null) this.line += text.slice(start);
      if (this.line !== null && this.line.length > PROMPT_LONGEST) this.line = null;
    },

    echo(text) {
      this.append(text + '\n', 'typed');
    },

    note(text) {
      this.append(text, 'note');
    },
  };
  consolePane.clear();

  // ---- the zone: its name, its bytes as last read, and how to read it again

  // A zone read from `read`, an async function that gives its bytes as the file holds them now.
  // `again` tells whether reading again can see the builder's edits.
  function makeZone(name, bytes, read, again) {
    // A name, not a path: a page saved by hand may name anything.
    let fileName = (name || UNNAMED).replace(/[/\0]/g, '_');
    if (fileName === '.' || fileName === '..') fileName = UNNAMED;
    return { name: fileName, bytes, read, again, gone: false };
  }

  async function zoneOfFile(file, handle) {
    const read = handle
      ? async () => new Uint8Array(await (await handle.getFile()).arrayBuffer())
      : async () => new Uint8Array(await file.arrayBuffer());
    return makeZone(file.name, await read(), read, true);
  }

  function zoneOfBytes(name, bytes) {
    return makeZone(name, bytes, async () => bytes, false);
  }

  // Reads the zone again for "load". Where the browser cannot, the zone stays as last read,
  // and the console says so; a file that is gone is gone for the emulator too.
  async function readZoneAgain(zone) {
    try {
      const bytes = await zone.read();
      zone.gone = false;
      if (!sameBytes(bytes, zone.bytes)) {
        zone.bytes = bytes;
        zoneChanged(zone);
      }
    } catch (error) {
      if (error && error.name === 'NotFoundError') {
        zone.gone = true;
        return;
      }
      consolePane.note('This browser cannot read ' + zone.name + ' again (' +
        (error && error.name ? error.name : error) + '), so "load" reads it as it was when it ' +
        'was opened. To walk your edits, open the file again' +
        (window.showOpenFilePicker ? ' with Open zone…, which lets the browser read it anew.' : '.'));
    }
  }

  // ---- the walk: one run of the emulator on the zone, from its start to its end

  let walk = null;

  class Walk {
    constructor(zone) {
      this.zone = zone;
      this.live = true;          // false once another walk has taken the console
      this.typed = [];           // typed bytes not read yet: one line each, LF and all
      this.inputEnded = false;
      this.waitingRead = null;   // the program's read, waiting for a line
      this.waitingKey = null;    // the program's pause, waiting for a key
      this.reads = 0;            // reads answered: one for each line the program took
      this.zoneReadAt = 0;       // `reads` when the zone was last read
      this.ended = false;
      // Settled when the program first waits, for a key or a line: the page's own work waits
      // for that, so that the first room comes first.
      this.firstWait = new Promise((resolve) => {
        this.firstWaitReached = resolve;
      });
    }

    // What the program's platform layer calls (src/web/page_library.js).
    pageSide() {
      const never = new Promise(() => {});
      return {
        write: (fd, bytes) => {
          if (this.live) consolePane.write(fd, bytes);
        },
        read: (size) => {
          if (!this.live) return never;
          return new Promise((resolve) => {
            this.waitingRead = { size, resolve };
            this.answerRead();
          });
        },
        inputWaiting: () => this.typed.length > 0 || this.inputEnded,
        waitForKey: () => {
          if (!this.live) return never;
          return new Promise((resolve) => {
            this.waitingKey = resolve;
            setState('key');
            this.firstWaitReached();
          });
        },
        openFile: async (path, FS) => {
          // Once for each line the program has read: the two passes of one "load" read the
          // file as it was when the line came.
          if (this.zoneReadAt !== this.reads) {
            this.zoneReadAt = this.reads;
            await readZoneAgain(this.zone);
          }
          if (!this.live) return never;
          try {
            FS.unlink(path);
          } catch (error) {
            // not there yet
          }
          try {
            if (!this.zone.gone) FS.writeFile(path, this.zone.bytes);
          } catch (error) {
            // the program tells that it cannot open it
          }
        },
      };
    }

    async start() {
      setState('busy');
      try {
        const module = await createQuorbuilder(moduleOptions(emulatorWasm, {
          page: this.pageSide(),
          onAbort: (what) => this.finish('quorbuilder stopped: ' + what),
        }));
        // A folder of the zone's own, where no name is taken: a zone named "tmp" is a file.
        module.FS.mkdir('/zone');
        module.FS.chdir('/zone');
        // "--": a zone whose name begins with '-' is still a file.
        const status = await module.ccall('main', 'number', ['number', 'number'],
          mainArguments(module, ['quorbuilder', '--', this.zone.name]), { async: true });
        this.finish(status === 0 ? '' : 'quorbuilder ended with exit status ' + status + '.');
      } catch (error) {
        this.finish('quorbuilder stopped: ' + (error && error.message ? error.message : error));
      }
    }

    finish(why) {
      if (!this.live || this.ended) return;
      this.ended = true;
      consolePane.end();
      consolePane.note((why ? why + ' ' : '') + 'The walk has ended: Enter on an empty ' +
        'line walks ' + this.zone.name + ' again.');
      setState('ended');
    }

    // One read of the program's gets one typed line, as from a terminal.
    answerRead() {
      if (!this.waitingRead) return;
      if (this.typed.length === 0 && !this.inputEnded) {
        setState('line');
        this.firstWaitReached();
        return;
      }
      const { size, resolve } = this.waitingRead;
      this.waitingRead = null;
      setState('busy');
      let bytes = new Uint8Array(0);
      if (this.typed.length > 0) {
        bytes = this.typed[0];
        if (bytes.length > size) {
          this.typed[0] = bytes.subarray(size);
          bytes = bytes.subarray(0, size);
        } else {
          this.typed.shift();
        }
        this.reads++;
      }
      resolve(bytes);
    }

    type(bytes) {
      if (this.inputEnded) return;
      this.typed.push(bytes);
      this.answerRead();
    }

    endInput() {
      this.inputEnded = true;
      this.answerRead();
    }

    // True when the pause took the key.
    pressKey() {
      const resume = this.waitingKey;
      if (!resume) return false;
      this.waitingKey = null;
      setState('busy');
      resume();
      return true;
    }
  }

  function startWalk(zone) {
    if (walk) walk.live = false;
    consolePane.clear();
    walk = new Walk(zone);
    walk.start();
  }

  // ---- the command line: editing is the browser's; history, Enter and Ctrl+D are the page's

  const command = $('command');
  const history = [];
  let historyAt = 0;     // history.length while no earlier line is shown
  let draft = '';        // the line being typed when the history was entered

  // Types `line` and its LF, as a terminal sends it: shown, kept in the history, read.
  function typeLine(line) {
    if (!walk) {
      consolePane.note('Open a zone first: drop a zone file on this page, or use Open zone….');
      return;
    }
    if (walk.ended) {
      // Lines typed ahead past "quit" are nobody's, as on a terminal; an empty one starts anew.
      if (line === '') startWalk(walk.zone);
      return;
    }
    consolePane.echo(line);
    if (line !== '' && history[history.length - 1] !== line) history.push(line);
    historyAt = history.length;
    draft = '';
    walk.type(new TextEncoder().encode(line + '\n'));
  }

  // Ctrl+D, as on a terminal: a line begun goes as it is, without an LF; on an empty line the
  // input ends.
  function endOfInput() {
    if (!walk || walk.ended) return;
    const line = command.value;
    command.value = '';
    if (line === '') {
      consolePane.note('End of input (Ctrl+D).');
      walk.endInput();
    } else {
      consolePane.append(line, 'typed');
      walk.type(new TextEncoder().encode(line));
    }
  }

  function showHistory(at) {
    if (at < 0 || at > history.length) return;
    if (historyAt === history.length) draft = command.value;
    historyAt = at;
    command.value = at === history.length ? draft : history[at];
    command.setSelectionRange(command.value.length, command.value.length);
  }

  $('command-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const line = command.value;
    command.value = '';
    typeLine(line);
  });

  command.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowUp') {
      event.preventDefault();
      showHistory(historyAt - 1);
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      showHistory(historyAt + 1);
    } else if ((event.key === 'd' || event.key === 'D') && event.ctrlKey && !event.altKey) {
      event.preventDefault();
      endOfInput();
    }
  });

  // The pause takes one key press, wherever the focus is; the key is not typed. Shift, Ctrl
  // and the like alone are no key, and keys with Ctrl or Cmd stay the browser's (copy).
  const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'Fn']);
  document.addEventListener('keydown', (event) => {
    if (!walk || MODIFIERS.has(event.key) || event.ctrlKey || event.metaKey) return;
    if (walk.pressKey()) {
      event.preventDefault();
      event.stopPropagation();
      command.focus();
    }
  }, true);

  // ---- the map: zonecheck's SVG, in a shadow root of its own so that its style stays its own

  const mapHost = $('map');
  const mapRoot = mapHost.attachShadow({ mode: 'open' });
  const MAP_STYLE = `
    :host { display: block; }
    svg { display: block; }
    .room { cursor: pointer; }
    .room:hover rect { stroke: #8a4b12; stroke-width: 2.4; }
    .room.here rect { fill: #ffe082; stroke: #c62828; stroke-width: 3.2; }
    .room.pointed rect { stroke: #1565c0; stroke-width: 4; stroke-dasharray: 6 3; }
    .placeholder { padding: 2em; color: #6b6254; font: 14px system-ui, sans-serif; }`;
  const map = {
    svg: null,
    size: null,    // the picture's own width and height
    zoom: 1,
    zoomChosen: false,
    here: null,    // the room the walk is in
    pointed: null, // the room a finding points at

    show(svgText) {
      const parsed = new DOMParser().parseFromString(svgText, 'image/svg+xml');
      const svg = parsed.documentElement;
      mapRoot.replaceChildren();
      const style = document.createElement('style');
      style.textContent = MAP_STYLE;
      mapRoot.append(style);
      if (svg.nodeName !== 'svg') {
        this.svg = null;
        this.placeholder('zonecheck drew no map of this zone.');
        return;
      }
      this.svg = document.importNode(svg, true);
      this.size = {
        width: Number(this.svg.getAttribute('width')),
        height: Number(this.svg.getAttribute('height')),
      };
      mapRoot.append(this.svg);
      // Until the builder zooms, a large map is made smaller, down to half its size, to fit.
      if (this.zoomChosen) this.setZoom(this.zoom);
      else this.setZoom(Math.min(1, Math.max(0.5, this.fitting())));
      const here = this.here;
      this.here = null;
      this.markHere(here);
    },

    placeholder(text) {
      mapRoot.replaceChildren();
      const style = document.createElement('style');
      style.textContent = MAP_STYLE;
      const p = document.createElement('p');
      p.className = 'placeholder';
      p.textContent = text;
      mapRoot.append(style, p);
    },

    room(n) {
      return this.svg && n !== null ? this.svg.querySelector(`g[data-room="${n}"]`) : null;
    },

    setZoom(zoom) {
      this.zoom = Math.min(8, Math.max(0.1, zoom));
      if (!this.svg) return;
      this.svg.setAttribute('width', String(Math.round(this.size.width * this.zoom)));
      this.svg.setAttribute('height', String(Math.round(this.size.height * this.zoom)));
    },

    // The zoom at which the whole map fits the pane.
    fitting() {
      return Math.min(mapHost.clientWidth / this.size.width, mapHost.clientHeight / this.size.height);
    },

    zoomBy(factor) {
      this.zoomChosen = true;
      this.setZoom(this.zoom * factor);
      this.keepHereInView();
    },

    fit() {
      if (!this.svg) return;
      this.zoomChosen = true;
      this.setZoom(this.fitting());
    },

    keepHereInView() {
      const room = this.room(this.here);
      if (room) this.keepInView(room);
    },

    // Scrolls the map so that `element` stands well inside the pane, if it does not already.
    keepInView(element) {
      const box = element.getBoundingClientRect();
      const pane = mapHost.getBoundingClientRect();
      const margin = 24;
      if (box.left < pane.left + margin || box.right > pane.right - margin) {
        mapHost.scrollLeft += (box.left + box.right) / 2 - (pane.left + pane.right) / 2;
      }
      if (box.top < pane.top + margin || box.bottom > pane.bottom - margin) {
        mapHost.scrollTop += (box.top + box.bottom) / 2 - (pane.top + pane.bottom) / 2;
      }
    },

    markHere(n) {
      const before = this.room(this.here);
      if (before) before.classList.remove('here');
      this.here = n;
      const room = this.room(n);
      if (room) {
        room.classList.add('here');
        this.keepInView(room);
      }
      showWhere();
    },

    point(n) {
      const before = this.room(this.pointed);
      if (before) before.classList.remove('pointed');
      this.pointed = n;
      const room = this.room(n);
      if (room) {
        room.classList.add('pointed');
        this.keepInView(room);
      }
      return room !== null;
    },
  };
  map.placeholder('The map of the zone shows here.');

  function levelName(level) {
    if (level > 0) return 'level ' + level + ' (up)';
    if (level < 0) return 'level ' + level + ' (down)';
    return 'level 0';
  }

  function showWhere() {
    const room = map.room(map.here);
    let text = '';
    if (map.here !== null) {
      text = 'Room ' + map.here;
      if (room) text += ', ' + levelName(Number(room.dataset.level));
      else if (map.svg) text += ': not on the map';
    }
    $('where').textContent = text;
  }

  function walkShowsRoom(n) {
    map.markHere(n);
  }

  // A click on a room is typed, as the builder would type it: the walk stays a true walk.
  mapRoot.addEventListener('click', (event) => {
    const room = event.target.closest && event.target.closest('g[data-room]');
    if (!room || !walk) return;
    walk.pressKey();  // a click during the pause is its key press too
    typeLine('/goto ' + room.dataset.room);
    command.focus();
  });

  $('zoom-in').addEventListener('click', () => map.zoomBy(ZOOM_STEP));
  $('zoom-out').addEventListener('click', () => map.zoomBy(1 / ZOOM_STEP));
  $('zoom-fit').addEventListener('click', () => map.fit());

  // ---- zonecheck: the map and the findings

  // Where zonecheck runs: a worker of its own, made of zonecheck's JavaScript and the runner's
  // (src/web/zonecheck_runner.js), so that the walk never waits for it; the page itself where
  // the browser gives no worker. check(bytes, name) gives what checkZoneBytes() gives.
  function startChecker() {
    const here = { check: async (bytes, name) => checkZoneBytes(await zonecheckWasm, bytes, name) };
    let worker;
    try {
      const source = $('zonecheck-js').textContent + '\n;\n' + $('zonecheck-runner').textContent;
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    } catch (error) {
      return here;
    }
    const waiting = new Map();
    let next = 0;
    let broken = false;
    worker.onmessage = (event) => {
      const { number, result, error } = event.data;
      const answer = waiting.get(number);
      waiting.delete(number);
      if (error === undefined) answer.resolve(result);
      else answer.reject(new Error(error));
    };
    // A worker that would not start leaves its checks to the page.
    worker.onerror = (event) => {
      event.preventDefault();
      broken = true;
      for (const answer of waiting.values()) here.check(answer.bytes, answer.name).then(answer.resolve, answer.reject);
      waiting.clear();
    };
    return {
      async check(bytes, name) {
        const wasm = await zonecheckWasm;
        if (broken) return here.check(bytes, name);
        const number = ++next;
        return new Promise((resolve, reject) => {
          waiting.set(number, { resolve, reject, bytes, name });
          worker.postMessage({ number, wasm, bytes, name });
        });
      },
    };
  }
  const checker = startChecker();

  let checked = 0;  // the latest check; an earlier one that ends later is dropped

  async function checkZone(zone) {
    const number = ++checked;
    try {
      const { findings, summary, svg } = await checker.check(zone.bytes, zone.name);
      if (number !== checked) return;
      showFindings(findings, summary);
      map.show(svg);
    } catch (error) {
      failed('zonecheck stopped', error);
    }
  }

  function showFindings(findings, summary) {
    $('findings-summary').textContent = summary;
    const list = $('findings');
    list.replaceChildren();
    for (const finding of findings) {
      const item = document.createElement('li');
      item.className = finding.kind;
      item.dataset.line = String(finding.line);
      const room = finding.room;
      if (room >= 0) item.dataset.room = String(room);
      for (const [cls, text] of [['line', String(finding.line)], ['kind', finding.kind],
        ['text', finding.text]]) {
        const part = document.createElement('span');
        part.className = cls;
        part.textContent = text;
        item.append(part);
      }
      item.title = room >= 0 ? 'Line ' + finding.line + ' is about room ' + room + ': a click shows it on the map'
        : 'Line ' + finding.line + ' is about no room';
      list.append(item);
    }
  }

  $('findings').addEventListener('click', (event) => {
    const item = event.target.closest('li');
    if (!item) return;
    for (const chosen of $('findings').querySelectorAll('li.chosen')) chosen.classList.remove('chosen');
    item.classList.add('chosen');
    const room = item.dataset.room;
    if (room === undefined) {
      map.point(null);
      $('where').textContent = 'Line ' + item.dataset.line + ' is about no room.';
    } else if (!map.point(Number(room))) {
      $('where').textContent = 'Line ' + item.dataset.line + ' is about room ' + room +
        ', which is not on the map.';
    } else {
      $('where').textContent = 'Line ' + item.dataset.line + ': room ' + room + '.';
    }
  });

  // ---- opening a zone

  function zoneOpened(zone) {
    $('zone-name').textContent = zone.name + (zone.again ? '' : ' (kept in this page)');
    $('save').disabled = false;
  }

  function zoneChanged(zone) {
    zoneOpened(zone);
    checkZone(zone);
  }

  // The walk starts first, and zonecheck once the walk waits: were zonecheck to run in the
  // page, it would never hold up the start-up report.
  function openZone(zone) {
    map.here = null;
    map.placeholder('Drawing the map…');
    showFindings([], '');
    zoneOpened(zone);
    startWalk(zone);
    walk.firstWait.then(() => checkZone(zone));
    command.focus();
  }

  async function openFile(file, handle) {
    try {
      openZone(await zoneOfFile(file, handle));
    } catch (error) {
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

  let dragDepth = 0;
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
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('dragging');
    const item = [...event.dataTransfer.items].find((i) => i.kind === 'file');
    if (!item) return;
    // Both are asked for at once: the drop's items are readable only during the event.
    const handle = item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null;
    const file = item.getAsFile();
    let fileHandle = null;
    try {
      const got = handle ? await handle : null;
      if (got && got.kind === 'file') fileHandle = got;
    } catch (error) {
      // no handle: the file as dropped
    }
    openFile(file, fileHandle);
  });

  $('example').addEventListener('click', () => {
    const example = $('example-zone');
    openZone(zoneOfBytes(example.dataset.name, bytesOfBase64(example.textContent)));
  });

  // ---- saving the page with the zone in it

  function savedName(zoneName) {
    const stem = zoneName.replace(/\.[^.]*$/, '') || 'zone';
    return stem + '.html';
  }

  $('save').addEventListener('click', () => {
    if (!walk) return;
    const zone = walk.zone;
    const copy = pristine.cloneNode(true);
    const old = copy.querySelector('#saved-zone');
    if (old) old.remove();
    const data = document.createElement('script');
    data.type = 'application/octet-stream';
    data.id = 'saved-zone';
    data.dataset.name = zone.name;
    data.textContent = base64OfBytes(zone.bytes);
    copy.querySelector('head').append(data);
    const html = '<!DOCTYPE html>\n' + copy.outerHTML;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
    link.download = savedName(zone.name);
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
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
})();

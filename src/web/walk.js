// One walk: a run of the emulator on a zone, from its start to its end. The emulator's platform
// layer asks the page for typed lines, key presses and the zone file (src/web/page_library.js);
// a walk answers from what the page hands it, as a terminal would.

// What the emulator's module factory is given: its compiled WebAssembly, and silence where the
// page has not said where output goes.
function emulatorOptions(wasm, options) {
  return Object.assign({
    instantiateWasm(imports, done) {
      wasm.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => done(instance))
        .catch((error) => options.onAbort(String(error && error.message ? error.message : error)));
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

class Walk {
  // A walk of `zone` with the emulator's compiled `wasm`, on `consolePane`. `setState(state)`
  // is told when the walk waits: busy, key (the pause), line, ended. `zoneRead(zone, outcome)`
  // is told what readZoneAgain() gave, each time "load" reads the zone.
  constructor(zone, { wasm, consolePane, setState, zoneRead }) {
    Object.assign(this, { zone, wasm, consolePane, setState, zoneRead });
    this.live = true;          // false once another walk has taken the console
    this.typed = [];           // typed bytes not read yet: one line each, LF and all
    this.inputEnded = false;
    this.waitingRead = null;   // the program's read, waiting for a line
    this.waitingKey = null;    // the program's pause, waiting for a key
    this.reads = 0;            // reads answered: one for each line the program took
    this.zoneReadAt = 0;       // `reads` when the zone was last read
    this.ended = false;
    // Settled when the program first waits, for a key or a line, so that other work can wait
    // until the start-up report is on the screen.
    this.firstWait = new Promise((resolve) => {
      this.firstWaitReached = resolve;
    });
  }

  // What the program's platform layer calls (src/web/page_library.js). Once another walk
  // has the console, nothing more is shown and no wait of this one ends.
  pageSide() {
    const never = new Promise(() => {});
    return {
      write: (fd, bytes) => {
        if (this.live) this.consolePane.write(fd, bytes);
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
          this.setState('key');
          this.firstWaitReached();
        });
      },
      openFile: async (path, FS) => {
        // Read once for each line the program has taken: the two passes of one "load" read
        // the file as it was when the line came.
        if (this.zoneReadAt !== this.reads) {
          this.zoneReadAt = this.reads;
          const outcome = await readZoneAgain(this.zone);
          // A zone opened during the read has the page now: its map and notes stay.
          if (!this.live) return never;
          this.zoneRead(this.zone, outcome);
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
    this.setState('busy');
    try {
      const module = await createQuorbuilder(emulatorOptions(this.wasm, {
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
    this.consolePane.end();
    this.consolePane.note((why ? why + ' ' : '') + 'The walk has ended: Enter on an empty ' +
      'line walks ' + this.zone.name + ' again.');
    this.setState('ended');
  }

  // One read of the program's gets one typed line, as from a terminal; a line longer than
  // the read takes more than one.
  answerRead() {
    if (!this.waitingRead) return;
    if (this.typed.length === 0 && !this.inputEnded) {
      this.setState('line');
      this.firstWaitReached();
      return;
    }
    const { size, resolve } = this.waitingRead;
    this.waitingRead = null;
    this.setState('busy');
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

  // Typed bytes for the program: a line and its LF, or a line begun, without one.
  type(bytes) {
    if (this.inputEnded) return;
    this.typed.push(bytes);
    this.answerRead();
  }

  // The end of input: the program's next read, once the typed lines are read, gets nothing.
  endInput() {
    this.inputEnded = true;
    this.answerRead();
  }

  // True when the pause waited, and took the key.
  pressKey() {
    const resume = this.waitingKey;
    if (!resume) return false;
    this.waitingKey = null;
    this.setState('busy');
    resume();
    return true;
  }
}

// What can be tried of the extension without VS Code: that activate() starts the language
// client on `zonecheck --lsp` (the program the setting names, found first) for zone files,
// says plainly when it is not found, starts it again when the setting changes or the server
// dies a few times, and that deactivate() stops it. VS Code itself and vscode-languageclient
// are stood in for; test-real/ tries the extension in a real VS Code.
const test = require('node:test');
const assert = require('node:assert');
const Module = require('node:module');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// A folder with an executable "zonecheck" in it, put on PATH for the test.
function fakeProgramOnPath(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zonecheck-ext-'));
  const program = path.join(dir, 'zonecheck');
  fs.writeFileSync(program, '#!/bin/sh\n', { mode: 0o755 });
  const old = process.env.PATH;
  process.env.PATH = dir + path.delimiter + (old || '');
  t.after(() => {
    process.env.PATH = old;
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return program;
}

function loadWith(setting) {
  const started = [];
  const errors = [];
  const configListeners = [];
  const commands = {};
  const world = { setting };
  const disposable = { dispose() {} };
  const fakes = {
    vscode: {
      workspace: {
        getConfiguration: (section) => ({ get: (key) => (section === 'zonecheck' && key === 'path' ? world.setting : undefined) }),
        onDidChangeConfiguration: (listener) => { configListeners.push(listener); return disposable; },
        workspaceFolders: undefined,
      },
      window: {
        createOutputChannel: () => ({ appendLine() {}, dispose() {} }),
        showErrorMessage: (message) => { errors.push(message); return Promise.resolve(undefined); },
      },
      commands: {
        registerCommand: (name, run) => { commands[name] = run; return disposable; },
        executeCommand: () => Promise.resolve(),
      },
    },
    'vscode-languageclient/node': {
      CloseAction: { DoNotRestart: 1, Restart: 2 },
      ErrorAction: { Continue: 1, Shutdown: 2 },
      LanguageClient: class {
        constructor(id, name, server, options) {
          Object.assign(this, { id, name, server, options, running: false });
          started.push(this);
        }
        start() { this.running = true; return Promise.resolve(); }
        stop() { this.running = false; return Promise.resolve(); }
        dispose() {}
      },
    },
  };
  const load = Module._load;
  Module._load = function (request, ...rest) {
    return request in fakes ? fakes[request] : load.call(this, request, ...rest);
  };
  try {
    for (const name of ['extension.js', 'map_panel.js']) delete require.cache[path.join(__dirname, '..', name)];
    const extension = require(path.join(__dirname, '..', 'extension.js'));
    const changeSetting = async (value) => {
      world.setting = value;
      for (const listener of configListeners) listener({ affectsConfiguration: (s) => s === 'zonecheck.path' });
      await extension.settled();
    };
    return { extension, started, errors, commands, changeSetting };
  } finally {
    Module._load = load;
  }
}

test('starts zonecheck --lsp for zone files, and stops it', async (t) => {
  const program = fakeProgramOnPath(t);
  const { extension, started } = loadWith(undefined);
  const context = { subscriptions: [] };
  await extension.activate(context);
  assert.strictEqual(started.length, 1);
  assert.deepStrictEqual(started[0].server, { command: program, args: ['--lsp'] });
  assert.deepStrictEqual(started[0].options.documentSelector, [{ scheme: 'file', language: 'quorbuilder-zone' }]);
  assert.ok(started[0].running);
  await extension.deactivate();
  assert.ok(!started[0].running);
});

test('takes the program from the setting zonecheck.path', async (t) => {
  const program = fakeProgramOnPath(t);
  const { extension, started } = loadWith(program);
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(started[0].server.command, program);
});

test('says where zonecheck was not found, and starts no client', async () => {
  const { extension, started, errors } = loadWith('/nowhere/zonecheck');
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(started.length, 0);
  assert.deepStrictEqual(errors, ['zonecheck not found at /nowhere/zonecheck; set zonecheck.path']);
});

test('a change of zonecheck.path stops the server and starts the one it names', async (t) => {
  const program = fakeProgramOnPath(t);
  const { extension, started, changeSetting } = loadWith('/nowhere/zonecheck');
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(started.length, 0);
  await changeSetting(program);
  assert.strictEqual(started.length, 1);
  assert.strictEqual(started[0].server.command, program);
  assert.ok(started[0].running);
  await changeSetting('/elsewhere/zonecheck');
  assert.ok(!started[0].running);
});

test('a server that dies is started again three times, then left with a message', () => {
  const { extension } = loadWith(undefined);
  extension.activate({ subscriptions: [] });
  const handler = extension.restartingErrorHandler('/usr/bin/zonecheck');
  const answers = [1, 2, 3, 4].map(() => handler.closed());
  assert.deepStrictEqual(answers.map((a) => a.action), [2, 2, 2, 1]);
  assert.match(answers[3].message, /^zonecheck at \/usr\/bin\/zonecheck stopped 4 times in 3 minutes and is not started again/);
});

test('the manifest starts the extension on a zone, and names its files, grammar and setting', () => {
  const manifest = require('../package.json');
  assert.deepStrictEqual(manifest.activationEvents, ['onLanguage:quorbuilder-zone']);
  assert.strictEqual(manifest.license, 'MIT');
  const language = manifest.contributes.languages[0];
  assert.strictEqual(language.id, 'quorbuilder-zone');
  assert.deepStrictEqual(language.filenames, ['zone.txt']);
  assert.ok(fs.existsSync(path.join(__dirname, '..', language.configuration)));
  assert.ok(fs.existsSync(path.join(__dirname, '..', manifest.contributes.grammars[0].path)));
  assert.strictEqual(manifest.contributes.configuration.properties['zonecheck.path'].default, 'zonecheck');
});

test('a lens that lists the exits gets its arguments as VS Code\'s own types', () => {
  const { extension } = loadWith(undefined);
  const converter = {
    asUri: (u) => ({ uri: u }),
    asPosition: (p) => ({ position: p }),
    asLocation: (l) => ({ location: l }),
  };
  const location = { uri: 'file:///z/zone.txt', range: { start: { line: 4, character: 6 }, end: { line: 4, character: 7 } } };
  const lenses = extension.showReferencesLenses([
    { command: { title: '1 exit leads here', command: 'editor.action.showReferences', arguments: ['file:///z/zone.txt', { line: 7, character: 1 }, [location]] } },
    { command: { title: 'other', command: 'something.else', arguments: ['x'] } },
    { range: {} },
  ], converter);
  assert.deepStrictEqual(lenses[0].command.arguments, [{ uri: 'file:///z/zone.txt' }, { position: { line: 7, character: 1 } }, [{ location }]]);
  assert.deepStrictEqual(lenses[1].command.arguments, ['x']);
  assert.strictEqual(extension.showReferencesLenses(null, converter), null);
});

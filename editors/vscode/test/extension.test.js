// What can be tried of the extension without VS Code: that activate() starts the language
// client on `zonecheck --lsp` (or the program the setting names) for zone files, and that
// deactivate() stops it. VS Code itself and vscode-languageclient are stood in for.
const test = require('node:test');
const assert = require('node:assert');
const Module = require('node:module');
const path = require('node:path');

function loadWith(setting) {
  const started = [];
  const fakes = {
    vscode: {
      workspace: { getConfiguration: (section) => ({ get: (key) => (section === 'zonecheck' && key === 'path' ? setting : undefined) }) },
    },
    'vscode-languageclient/node': {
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
    const file = path.join(__dirname, '..', 'extension.js');
    delete require.cache[file];
    return { extension: require(file), started };
  } finally {
    Module._load = load;
  }
}

test('starts zonecheck --lsp for zone files, and stops it', async () => {
  const { extension, started } = loadWith(undefined);
  const context = { subscriptions: [] };
  await extension.activate(context);
  assert.strictEqual(started.length, 1);
  assert.deepStrictEqual(started[0].server, { command: 'zonecheck', args: ['--lsp'] });
  assert.deepStrictEqual(started[0].options.documentSelector, [{ scheme: 'file', language: 'quorbuilder-zone' }]);
  assert.ok(started[0].running);
  assert.ok(context.subscriptions.includes(started[0]));
  await extension.deactivate();
  assert.ok(!started[0].running);
});

test('takes the program from the setting zonecheck.path', async () => {
  const { extension, started } = loadWith('C:\\quorbuilder\\zonecheck.exe');
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(started[0].server.command, 'C:\\quorbuilder\\zonecheck.exe');
});

test('the manifest names the language, its files and the setting', () => {
  const manifest = require('../package.json');
  const language = manifest.contributes.languages[0];
  assert.strictEqual(language.id, 'quorbuilder-zone');
  assert.deepStrictEqual(language.filenames, ['zone.txt']);
  assert.strictEqual(manifest.contributes.configuration.properties['zonecheck.path'].default, 'zonecheck');
});

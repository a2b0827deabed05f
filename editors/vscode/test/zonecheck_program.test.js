// Finding the program the setting zonecheck.path names, and the messages when it is missing.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { findZonecheck, startError, notFoundMessage, cannotStartMessage } = require('../zonecheck_program');

function folderWith(t, files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zonecheck-find-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  for (const [name, mode] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), '', { mode });
  return dir;
}

test('a bare name is looked up on PATH, skipping what is not executable', (t) => {
  const plain = folderWith(t, { zonecheck: 0o644 });
  const runnable = folderWith(t, { zonecheck: 0o755 });
  const env = { PATH: [plain, runnable].join(path.delimiter) };
  assert.deepStrictEqual(findZonecheck(undefined, { env, platform: 'linux' }), { file: path.join(runnable, 'zonecheck') });
  assert.deepStrictEqual(findZonecheck('  ', { env, platform: 'linux' }), { file: path.join(runnable, 'zonecheck') });
  assert.deepStrictEqual(findZonecheck('zonecheck', { env: { PATH: plain }, platform: 'linux' }), { where: '"zonecheck" on PATH' });
});

test('on Windows the endings of PATHEXT are tried', (t) => {
  const dir = folderWith(t, { 'zonecheck.EXE': 0o644 });
  const env = { PATH: dir, PATHEXT: '.COM;.EXE' };
  assert.deepStrictEqual(findZonecheck('zonecheck', { env, platform: 'win32' }), { file: path.join(dir, 'zonecheck.EXE') });
});

test('a path is taken as given, or from the workspace folder when relative', (t) => {
  const dir = folderWith(t, { zonecheck: 0o755 });
  assert.deepStrictEqual(findZonecheck(path.join(dir, 'zonecheck'), { env: {} }), { file: path.join(dir, 'zonecheck') });
  assert.deepStrictEqual(findZonecheck('./zonecheck', { env: {}, folder: dir }), { file: path.join(dir, 'zonecheck') });
  assert.deepStrictEqual(findZonecheck(path.join(dir, 'missing'), { env: {} }), { where: path.join(dir, 'missing') });
  assert.deepStrictEqual(findZonecheck(dir, { env: {} }), { where: dir }); // a folder is no program
});

test('the messages name the place and the setting', () => {
  assert.strictEqual(notFoundMessage('/opt/zc/zonecheck'), 'zonecheck not found at /opt/zc/zonecheck; set zonecheck.path');
  assert.strictEqual(cannotStartMessage('/opt/zc/zonecheck', new Error('spawn EACCES')),
    'zonecheck at /opt/zc/zonecheck could not be started (spawn EACCES); set zonecheck.path');
});

test('a program that the system cannot start is told apart from one that runs', async (t) => {
  const dir = folderWith(t, {});
  const broken = path.join(dir, 'broken');
  fs.writeFileSync(broken, '#!/nowhere/sh\n', { mode: 0o755 });
  const failing = path.join(dir, 'failing');
  fs.writeFileSync(failing, '#!/bin/sh\nexit 3\n', { mode: 0o755 });
  assert.strictEqual((await startError(broken)).code, 'ENOENT');
  assert.strictEqual(await startError(failing), null);
});

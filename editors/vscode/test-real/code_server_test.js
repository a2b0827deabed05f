// The extension in a real VS Code: code-server (VS Code 1.100.3 in a browser) with the .vsix
// that CI built installed, driven in headless Chromium as a user would drive it. Zones open
// from a workspace folder; the test reads what the workbench shows.
//   CODE_SERVER=build-ci-code-server ZONECHECK=build-ci/zonecheck VSIX=editors/vscode/zonecheck.vsix \
//   CHROMIUM=/usr/bin/chromium [SHOTS=folder] node --test editors/vscode/test-real/
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startCodeServer, startBrowser, Workbench, waitFor } = require('./workbench');
const { probeServer } = require('./lsp_probe');

const repo = path.resolve(__dirname, '..', '..', '..');
const fromRepo = (p) => path.resolve(repo, p);
const install = fromRepo(process.env.CODE_SERVER || 'build-ci-code-server');
const zonecheck = fromRepo(process.env.ZONECHECK || 'build-ci/zonecheck');
const vsix = fromRepo(process.env.VSIX || 'editors/vscode/zonecheck.vsix');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const shots = process.env.SHOTS ? fromRepo(process.env.SHOTS) : undefined;
const playwright = require(path.join(install, 'node_modules', 'playwright-core'));

// The folder of a transcript's zone by its name, wherever under tests/ it stands.
function caseZone(name) {
  const search = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      if (!entry.isDirectory()) continue;
      const inside = path.join(dir, entry.name);
      if (entry.name === name && fs.existsSync(path.join(inside, 'zone.txt'))) return path.join(inside, 'zone.txt');
      const found = search(inside);
      if (found) return found;
    }
    return undefined;
  };
  const found = search(fromRepo('tests'));
  assert.ok(found, `no zone of a case named ${name} under tests/`);
  return found;
}

// A file under tests/ by its name, wherever it stands.
function testFile(name) {
  const search = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const inside = path.join(dir, entry.name);
      if (entry.isFile() && entry.name === name) return inside;
      const found = entry.isDirectory() && search(inside);
      if (found) return found;
    }
    return undefined;
  };
  const found = search(fromRepo('tests'));
  assert.ok(found, `no file named ${name} under tests/`);
  return found;
}

// The zones tried, each copied into a folder of the workspace of its own.
const ZONES = {
  harbour: fromRepo('examples/zone.txt'),
  faults: caseZone('several_faults'),
  real: caseZone('zone_like_a_real_one'),
  doors: caseZone('door_flag_not_true'),
  dungeon: testFile('dungeon.txt'),
  renamed: fromRepo('examples/zone.txt'),
};

// zonecheck FILE's counts, from its last line: "15 rooms defined, 5 errors, 1 warning".
function commandLineCounts(file) {
  const run = spawnSync(zonecheck, [file], { encoding: 'utf8' });
  const last = (run.stdout + run.stderr).trim().split('\n').pop();
  const m = /(\d+) rooms? defined, (\d+) errors?, (\d+) warnings?/.exec(last);
  assert.ok(m, `zonecheck ${file} ended with: ${last}`);
  return { rooms: Number(m[1]), errors: Number(m[2]), warnings: Number(m[3]) };
}

async function shot(workbench, name) {
  if (shots) await workbench.screenshot(path.join(shots, `${name}.png`));
}

test('the extension in code-server', { timeout: 170000 }, async (t) => {
  const server = await probeServer(zonecheck, fs.readFileSync(ZONES.harbour, 'utf8'));
  const workspace = fs.mkdtempSync(path.join(os.tmpdir(), 'zonecheck-workspace-'));
  for (const [folder, zone] of Object.entries(ZONES)) {
    fs.mkdirSync(path.join(workspace, folder));
    fs.copyFileSync(zone, path.join(workspace, folder, 'zone.txt'));
  }
  // Until the server draws the map itself, the extension's map is driven through map_shim.js.
  let program = zonecheck;
  if (!server.map) {
    program = path.join(workspace, '..', `${path.basename(workspace)}-zonecheck-with-map`);
    fs.writeFileSync(program, `#!/bin/sh\nexec "${process.execPath}" "${path.join(__dirname, 'map_shim.js')}" "${zonecheck}" "$@"\n`, { mode: 0o755 });
  }
  const settings = {
    'zonecheck.path': program,
    'workbench.startupEditor': 'none',
    'workbench.colorTheme': 'Default Dark Modern',
    'telemetry.telemetryLevel': 'off',
    'extensions.autoCheckUpdates': false,
    'extensions.autoUpdate': false,
    'update.mode': 'none',
    'editor.semanticHighlighting.enabled': true,
    'files.autoSave': 'off',
  };
  const codeServer = await startCodeServer({ install, vsix, settings, folder: workspace });
  const browser = await startBrowser(playwright, chromium);
  t.after(async () => {
    await browser.close();
    await codeServer.stop();
    fs.rmSync(codeServer.root, { recursive: true, force: true });
    fs.rmSync(workspace, { recursive: true, force: true });
    if (program !== zonecheck) fs.rmSync(program, { force: true });
  });
  const page = await browser.newPage({ viewport: { width: 1400, height: 860 } });
  const workbench = new Workbench(page);
  // A step that fails leaves a picture of the workbench as it stood.
  const step = (name, body) => t.test(name, async (st) => {
    try {
      await body(st);
    } catch (error) {
      const file = path.join(shots || os.tmpdir(), `failed-${name.replace(/\W+/g, '-').slice(0, 40)}.png`);
      await workbench.screenshot(file).catch(() => {});
      error.message += ` (the workbench: ${file})`;
      throw error;
    }
  });
  await workbench.open(codeServer.url);

  await step('the Problems panel counts what zonecheck FILE counts, for each zone', async () => {
    for (const folder of ['harbour', 'faults', 'real', 'doors', 'dungeon']) {
      const expected = commandLineCounts(ZONES[folder]);
      await workbench.openFile(`${folder}/zone.txt`);
      const shown = await waitFor(`the counts of ${folder}/zone.txt`, async () => {
        const counts = await workbench.problemCounts();
        return counts.errors === expected.errors && counts.warnings === expected.warnings && counts;
      }).catch(async (error) => {
        const counts = await workbench.problemCounts();
        throw new Error(`${folder}/zone.txt: the workbench shows "${counts.text}", zonecheck ${expected.errors} errors and ${expected.warnings} warnings (${error.message})`);
      });
      assert.strictEqual(shown.errors, expected.errors);
      if (folder === 'faults') await shot(workbench, 'vscode-squiggles');
      await workbench.closeAll();
      await waitFor('the findings to leave with the closed file', async () => {
        const counts = await workbench.problemCounts();
        return counts.errors === 0 && counts.warnings === 0;
      });
    }
  });

  await step('hover over an exit shows the room it leads to', async () => {
    await workbench.openFile('harbour/zone.txt');
    const lines = fs.readFileSync(ZONES.harbour, 'utf8').split('\n');
    const exit = lines.findIndex((l) => l.startsWith('0North\t'));
    await workbench.goTo(exit + 1, '0North\t'.length + 1);
    await workbench.command('Show or Focus Hover');
    let text = '';
    const hover = await waitFor('the hover', async () => {
      text = await workbench.hoverText();
      return text.includes('Fish Market') && text;
    }).catch((error) => assert.fail(`${error.message}; the hovers show: ${JSON.stringify(text)}`));
    assert.match(hover, /Stalls of salt cod/);
    await shot(workbench, 'vscode-hover');
    await page.keyboard.press('Escape');
  });

  await step('the outline lists the rooms', async () => {
    const expected = commandLineCounts(ZONES.harbour).rooms;
    await workbench.command('Explorer: Focus on Outline View');
    // The list draws only the rows in view; each row knows the length of the whole list.
    const rows = await waitFor('the outline', async () => {
      const found = await page.locator('.outline-pane .monaco-list-row').evaluateAll((rs) =>
        rs.map((r) => ({ text: r.innerText.trim(), of: Number(r.getAttribute('aria-setsize')) })));
      return found.length && found[0].of === expected && found;
    });
    assert.strictEqual(rows[0].text, '0 Harbour Quay');
    assert.strictEqual(rows[1].text, '1 Fish Market');
  });

  await step('a quick fix applied changes the text', async () => {
    await workbench.closeAll();
    await workbench.openFile('doors/zone.txt');
    const file = path.join(workspace, 'doors', 'zone.txt');
    const before = fs.readFileSync(file, 'utf8').split('\n');
    const line = before.findIndex((l) => /^\d+\w+DoorExists\t(?!True$)/.test(l));
    assert.ok(line >= 0, 'the zone has a door flag that is not True');
    await workbench.goTo(line + 1, before[line].indexOf('\t') + 2);
    await workbench.command('Quick Fix...');
    const actions = page.locator('.action-widget .monaco-list-row.action');
    await actions.first().waitFor({ state: 'visible' });
    const labels = await actions.evaluateAll((rs) => rs.map((r) => r.getAttribute('aria-label')));
    const wanted = labels.findIndex((l) => /True/.test(l));
    assert.ok(wanted >= 0, `the quick fixes offered: ${labels.join(', ')}`);
    await page.keyboard.press('Home');
    for (let i = 0; i < wanted; ++i) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await workbench.save();
    const after = await waitFor('the fix to be saved', () => {
      const text = fs.readFileSync(file, 'utf8').split('\n');
      return text[line] !== before[line] && text;
    });
    assert.strictEqual(after[line], before[line].replace(/\t.*$/, '\tTrue'));
    assert.deepStrictEqual(after.filter((_, i) => i !== line), before.filter((_, i) => i !== line));
  });

  await step('rename renumbers a room and every exit into it', async () => {
    await workbench.closeAll();
    await workbench.openFile('renamed/zone.txt');
    const file = path.join(workspace, 'renamed', 'zone.txt');
    const before = fs.readFileSync(file, 'utf8');
    const lines = before.split('\n');
    await workbench.goTo(lines.findIndex((l) => l.startsWith('1Name\t')) + 1, 1);
    await workbench.command('Rename Symbol');
    const input = page.locator('.rename-box input');
    await input.waitFor({ state: 'visible' });
    await input.fill('60');
    await input.press('Enter');
    await input.waitFor({ state: 'hidden' });
    await workbench.save();
    const expected = lines.map((l) => l.replace(/^1(?=\D)/, '60').replace(/^(\d+(?:North|South|East|West|Up|Down))\t1$/, '$1\t60')).join('\n');
    assert.notStrictEqual(expected, before);
    await waitFor('the renamed zone to be saved', () => fs.readFileSync(file, 'utf8') === expected, { timeout: 10000 })
      .catch(() => assert.strictEqual(fs.readFileSync(file, 'utf8'), expected));
  });

  await step('semantic colouring from the server', async (st) => {
    if (!server.capabilities.semanticTokensProvider) {
      st.skip('zonecheck --lsp offers no semantic tokens (no semanticTokensProvider): the grammar alone colours');
      return;
    }
    await workbench.closeAll();
    await workbench.openFile('harbour/zone.txt');
    await workbench.goTo(5, 1);
    await page.waitForTimeout(1000); // the tokens' answer, drawn
    await shot(workbench, 'vscode-colouring');
    await workbench.command('Developer: Inspect Editor Tokens and Scopes');
    const inspected = await waitFor('the token inspector', async () => {
      const text = await page.locator('.token-inspect-widget').innerText();
      return /semantic token type/.test(text) && text;
    });
    assert.match(inspected, /semantic token type/);
    await shot(workbench, 'vscode-colouring-inspected');
    await page.keyboard.press('Escape');
  });

  await step('a code lens above a room lists the exits into it', async (st) => {
    if (!server.capabilities.codeLensProvider) {
      st.skip('zonecheck --lsp offers no code lenses (no codeLensProvider)');
      return;
    }
    await workbench.closeAll();
    await workbench.openFile('harbour/zone.txt');
    const lens = page.locator('.codelens-decoration a', { hasText: /lead here/ }).nth(1);
    await lens.waitFor({ state: 'visible', timeout: 20000 });
    const title = await lens.innerText();
    const count = Number(/^(\d+) exits? leads? here/.exec(title)[1]);
    await lens.click();
    const peek = page.locator('.peekview-widget .peekview-title');
    await peek.waitFor({ state: 'visible' });
    await waitFor(`the peek of ${count} exits`, async () => (await peek.innerText()).includes(`(${count})`));
    await shot(workbench, 'vscode-lens-references');
    await page.keyboard.press('Escape');
  });

  await step('workspace symbols find a room of a zone that is not open, by its name', async (st) => {
    if (!server.capabilities.workspaceSymbolProvider) {
      st.skip('zonecheck --lsp offers no workspace symbols (no workspaceSymbolProvider)');
      return;
    }
    await workbench.closeAll();
    await workbench.openFile('doors/zone.txt'); // a zone open, so that the server runs
    await page.keyboard.press('Control+T');
    const input = page.locator('.quick-input-widget input.input');
    await input.waitFor({ state: 'visible' });
    await input.fill('#Fish Market');
    const row = page.locator('.quick-input-widget .monaco-list-row', { hasText: 'Fish Market' }).first();
    await row.waitFor({ state: 'visible', timeout: 20000 });
    assert.match(await row.innerText(), /1 Fish Market/);
    await shot(workbench, 'vscode-workspace-symbols');
    await page.keyboard.press('Escape');
  });

  await step('the map opens beside the zone, and a click on a room moves the cursor', async (st) => {
    if (!server.map) st.diagnostic('zonecheck --lsp has no zonecheck/map: the map is drawn through map_shim.js (zonecheck --svg of the editor\'s text)');
    await workbench.closeAll();
    await workbench.openFile('harbour/zone.txt');
    await workbench.goTo(1, 1);
    await workbench.command('Zone: Show map');
    const frame = page.frameLocator('iframe.webview').frameLocator('iframe#active-frame');
    const room = frame.locator('g.room[data-room="5"]');
    await room.waitFor({ state: 'visible', timeout: 20000 });
    await shot(workbench, 'vscode-map');
    // The page's policy, as the webview holds it: nothing from the network, no script but its own.
    const policy = await frame.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    assert.match(policy, /^default-src 'none'; .*script-src 'nonce-[A-Za-z0-9]+'$/);
    assert.doesNotMatch(policy, /https?:|\*/);
    await room.click();
    const lines = fs.readFileSync(ZONES.harbour, 'utf8').split('\n');
    const first = lines.findIndex((l) => /^5\D/.test(l)) + 1;
    await waitFor(`the cursor on line ${first}`, async () => {
      const at = await workbench.cursor();
      return at && at.line === first;
    });
    // The cursor's room is framed, and the map follows a change of the text.
    await waitFor('room 5 framed', () => frame.locator('g.room.at-cursor[data-room="5"]').count());
    await shot(workbench, 'vscode-map-clicked');
    await page.keyboard.press('End');
    await page.keyboard.type(' and more');
    await waitFor('the map drawn again', async () => (await frame.locator('g.room[data-room="5"]').textContent()).includes('and more'), { timeout: 10000 });
    await workbench.command('File: Revert File');
  });

  await step('a click on a stub of the map goes to the room it leads to', async (st) => {
    await workbench.closeAll();
    await workbench.openFile('dungeon/zone.txt');
    await workbench.command('Zone: Show map');
    const frame = page.frameLocator('iframe.webview').frameLocator('iframe#active-frame');
    await frame.locator('g.room').first().waitFor({ state: 'attached', timeout: 20000 });
    const stubs = frame.locator('a[href^="#room-"]');
    if ((await stubs.count()) === 0) {
      st.skip('this map draws no stub as a link (<a href="#room-N">)');
      return;
    }
    const target = Number((await stubs.first().getAttribute('href')).slice('#room-'.length));
    const lines = fs.readFileSync(ZONES.dungeon, 'utf8').split('\n');
    const first = lines.findIndex((l) => new RegExp(`^${target}\\D`).test(l)) + 1;
    await stubs.first().click();
    await waitFor(`the cursor on room ${target}'s first line, ${first}`, async () => (await workbench.cursor()).line === first);
  });

  // Told by the notification that says it; each step below starts another server.
  const notified = (what, pattern) => waitFor(what, async () => (await workbench.notifications()).find((m) => pattern.test(m)))
    .catch(async (error) => assert.fail(`${error.message}; the notifications: ${JSON.stringify(await workbench.notifications())}`));

  // Ours is the only word on it: not the client's generic one besides.
  const alone = async (message) => {
    await page.waitForTimeout(1000);
    assert.deepStrictEqual((await workbench.notifications()).filter((m) => m !== message), []);
  };

  await step('a change of zonecheck.path starts the server it names', async () => {
    await workbench.closeAll();
    await workbench.command('Notifications: Clear All Notifications');
    // zonecheck itself, by a script that says when it starts.
    const started = path.join(codeServer.root, 'started');
    const named = path.join(codeServer.root, 'named-zonecheck');
    fs.writeFileSync(named, `#!/bin/sh\necho started >>"${started}"\nexec "${zonecheck}" "$@"\n`, { mode: 0o755 });
    await workbench.setZonecheckPath(named);
    await waitFor('the server named to start', () => fs.existsSync(started));
    await workbench.openFile('harbour/zone.txt');
    const expected = commandLineCounts(ZONES.harbour);
    await waitFor('its findings', async () => {
      const counts = await workbench.problemCounts();
      return counts.errors === expected.errors && counts.warnings === expected.warnings;
    });
    if (server.map) return;
    // The stand-in answered the map's request before; zonecheck itself has no map, and says so.
    await workbench.command('Zone: Show map');
    await notified('the message', /does not offer the map/);
    await shot(workbench, 'vscode-no-map');
  });

  await step('a zonecheck.path that leads nowhere is told plainly', async () => {
    await workbench.command('Notifications: Clear All Notifications');
    await workbench.setZonecheckPath('/nowhere/zonecheck');
    const message = await notified('the message', /^zonecheck not found at \/nowhere\/zonecheck; set zonecheck\.path/);
    await alone(message);
  });

  await step('a zonecheck.path that cannot be started is told plainly', async () => {
    const broken = path.join(codeServer.root, 'broken-zonecheck');
    // Executable, but its interpreter is nowhere: the system cannot start it.
    fs.writeFileSync(broken, '#!/nowhere/sh\n', { mode: 0o755 });
    await workbench.command('Notifications: Clear All Notifications');
    await workbench.setZonecheckPath(broken);
    const message = await notified('the message', /could not be started/);
    assert.match(message, new RegExp(`^zonecheck at ${broken} could not be started \\(.+\\); set zonecheck\\.path`));
    await alone(message);
  });

  await step('a server that keeps dying is started again three times, then left with a message', async () => {
    const dying = path.join(codeServer.root, 'dying-zonecheck');
    // The real server, ended a second after each start.
    fs.writeFileSync(dying, `#!/bin/sh\n(sleep 1; kill $$) &\nexec "${zonecheck}" "$@"\n`, { mode: 0o755 });
    await workbench.command('Notifications: Clear All Notifications');
    await workbench.setZonecheckPath(dying);
    const message = await notified('the message', /stopped 4 times in 3 minutes and is not started again/);
    assert.match(message, new RegExp(`^zonecheck at ${dying} stopped`));
    await alone(message);
  });
});

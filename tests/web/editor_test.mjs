// The page's editor in headless Chromium, from file://: zonecheck's language server behind it
// (squiggles, findings, hover, completion, quick fixes), the bytes kept, the walk and the map
// following the text, and the zone in a link. Run with node --test, as page_test.mjs is, with
// the same environment (QUORBUILDER_PAGE, QUORBUILDER_NATIVE, CHROMIUM); QUORBUILDER_SHOTS
// names a folder for screenshots, if set.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const fromRoot = (name, fallback) => path.resolve(root, process.env[name] || fallback);
const pageUrl = pathToFileURL(fromRoot('QUORBUILDER_PAGE', 'build-web/quorbuilder.html')).href;
const quorbuilder = fromRoot('QUORBUILDER_NATIVE', 'build/quorbuilder');
// zoneimport is built beside quorbuilder.
const zoneimport = path.join(path.dirname(quorbuilder), 'zoneimport');
const { decodeBytes } = createRequire(import.meta.url)(path.join(root, 'src/web/byte_text.js'));
const realLikeZone = fs.readFileSync(path.join(root, 'tests/e2e/zonecheck/zone_like_a_real_one/zone.txt'));

// The native quorbuilder's output for `zone` (zone.txt) and typed `input`, as the page shows it.
function nativeWalk(zone, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorbuilder-editor-'));
  fs.writeFileSync(path.join(dir, 'zone.txt'), zone);
  const run = spawnSync(quorbuilder, [], { cwd: dir, input });
  fs.rmSync(dir, { recursive: true });
  return decodeBytes(run.stdout);
}

// The zone that the native zoneimport makes of the area file `area` (named `name`), and the
// native quorbuilder's walk of it for typed `input`, the zone named as the page names it.
function nativeImportAndWalk(name, area, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorbuilder-import-'));
  const zoneName = name.replace(/\.[^.]*$/, '') + '.txt';
  fs.writeFileSync(path.join(dir, name), area);
  const imported = spawnSync(zoneimport, [name, '-o', zoneName], { cwd: dir });
  assert.equal(imported.status, 0, String(imported.stderr));
  const zone = fs.readFileSync(path.join(dir, zoneName));
  const walked = spawnSync(quorbuilder, ['--', zoneName], { cwd: dir, input });
  fs.rmSync(dir, { recursive: true });
  return { zone, walk: decodeBytes(walked.stdout) };
}

let browser;
before(async () => {
  const executablePath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({ executablePath, args: ['--disable-background-networking', '--no-first-run'] });
});
after(() => browser && browser.close());

// Runs `body` on the page at `url` in a fresh context; then checks that no request left the
// page and that nothing ran that the page did not write (no dialog, no error).
// `answer`, if given, answers the page's one prompt (rename's); any other dialog is an error.
async function withPage(body, { url = pageUrl, viewport = { width: 1280, height: 800 }, setUp, answer } = {}) {
  const context = await browser.newContext({ viewport });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']).catch(() => {});
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  context.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('dialog', (dialog) => {
    if (answer !== undefined && dialog.type() === 'prompt') {
      dialog.accept(answer);
      return;
    }
    errors.push('a dialog: ' + dialog.message());
    dialog.dismiss();
  });
  if (setUp) await setUp(page);
  try {
    await page.goto(url);
    await body(page);
  } finally {
    await context.close();
  }
  const own = requests.filter((r) => r.replace(/#.*$/, '') !== pageUrl && !r.startsWith('blob:') && !r.startsWith('data:'));
  assert.deepEqual(own, [], 'requests beyond the page itself');
  assert.deepEqual(errors, [], 'errors, or dialogs, on the page');
}

function dropFile(page, name, bytes) {
  return page.evaluate(([fileName, data]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], fileName));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, [name, [...bytes]]);
}

const waitForState = (page, states) => page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state),
  states, { timeout: 10000 });
const editorText = (page) => page.evaluate(() => [...document.querySelectorAll('#editor .cm-line')].map((l) => l.textContent));

// Opens `zone` and waits until the editor holds it and the server's findings have come.
async function openInEditor(page, zone) {
  await dropFile(page, 'zone.txt', zone);
  await page.waitForSelector('#editor .cm-line');
  await waitForState(page, ['key', 'line']);
  await page.waitForFunction(() => document.querySelector('#findings-summary').textContent !== '');
}

// Puts the cursor at the end of line `n` (from 1) of the editor.
async function cursorToLineEnd(page, n) {
  await page.locator('#editor .cm-line').nth(n - 1).click();
  await page.keyboard.press('End');
}

// The zone bytes that a link holds.
function gunzipLink(link) {
  const hash = link.slice(link.indexOf('#'));
  return zlib.gunzipSync(Buffer.from(hash.slice(hash.indexOf(':') + 1), 'base64url'));
}

const zone = Buffer.from('ZoneNumber\t3\n0Name\tHall\n0Description\tA bare hall.\n0North\t1\n' +
  '1Name\tTower\n1Description\tA round room.\n1South\t0\n\n');

test('a mistake typed gets its squiggle and its finding; mended, both go', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    assert.equal(await page.locator('#editor .cm-lintRange').count(), 0);
    await cursorToLineEnd(page, 4);
    await page.keyboard.type('\n0Nroth\t1');
    await page.waitForSelector('#editor .cm-lintRange');
    await page.waitForFunction(() => /Nroth/.test(document.querySelector('#findings').textContent));
    const finding = await page.textContent('#findings li');
    assert.match(finding, /^5/);  // its line
    for (let i = 0; i < 'Nroth\t1'.length; i++) await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.waitForFunction(() => document.querySelectorAll('#editor .cm-lintRange').length === 0);
    await page.waitForFunction(() => !/Nroth/.test(document.querySelector('#findings').textContent));
  });
});

test('hover over an exit shows the room view of the room it leads to', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    // The "1" of "0North\t1", on line 4.
    const line = page.locator('#editor .cm-line').nth(3);
    const box = await line.boundingBox();
    const text = await line.evaluate((l) => {
      // The text node that holds it, whichever way the colours divide the line.
      const walker = document.createTreeWalker(l, NodeFilter.SHOW_TEXT);
      let node;
      while ((node = walker.nextNode()) && (node.parentElement.closest('.cm-inlay-hint') ||
        !node.textContent.includes('1')));
      const range = document.createRange();
      const at = node.textContent.indexOf('1');
      range.setStart(node, at);
      range.setEnd(node, at + 1);
      const r = range.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    assert.ok(box);
    await page.mouse.move(text.x, text.y);
    const tip = await page.waitForSelector('.cm-tooltip pre.cm-room-view');
    assert.match(await tip.textContent(), /Tower/);
    assert.match(await tip.textContent(), /A round room\./);
  });
});

test('completion offers the keys, and takes the one chosen', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    await cursorToLineEnd(page, 7);
    await page.keyboard.type('\n1Des');
    const option = await page.waitForSelector('.cm-tooltip-autocomplete li[aria-selected]');
    assert.match(await option.textContent(), /^Description/);
    // CodeMirror takes no Enter for the list within its first 75 ms: a builder's pause.
    await page.waitForTimeout(200);
    await page.keyboard.press('Enter');
    assert.equal((await editorText(page))[7], '1Description\t');  // the server's completion ends in the TAB
  });
});

test('F12 goes to the room an exit names; F2 renumbers the room everywhere', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    await cursorToLineEnd(page, 4);  // "0North\t1": the cursor just past the 1
    await page.keyboard.press('F12');
    await page.waitForFunction(() => document.querySelector('#editor .cm-activeLine').textContent === '1Name\tTower');
    await page.keyboard.press('F2');
    await page.waitForFunction(() => document.querySelectorAll('#editor .cm-line')[4].textContent === '7Name\tTower');
    const lines = await editorText(page);
    // Each exit with its hint after it, the room it leads to.
    assert.deepEqual(lines.slice(3, 7), ['0North\t7→ Tower', '7Name\tTower', '7Description\tA round room.', '7South\t0→ Hall']);
  }, { answer: '7' });
});

test('a quick fix from the server mends the line', async () => {
  const mistyped = Buffer.from('ZoneNumber\t3\n0Name\tHall\n0Descriptoin\tA bare hall.\n\n');
  await withPage(async (page) => {
    await openInEditor(page, mistyped);
    const squiggle = page.locator('#editor .cm-lintRange').first();
    await squiggle.hover();
    const fix = page.locator('.cm-tooltip-lint .cm-diagnosticAction').first();
    await fix.waitFor();
    await fix.click();
    await page.waitForFunction(() => document.querySelectorAll('#editor .cm-line')[2].textContent === '0Description\tA bare hall.');
    await page.waitForFunction(() => document.querySelectorAll('#editor .cm-lintRange').length === 0);
  });
});

// The bytes that the test's zone becomes: Latin-1 and UTF-8 bytes, CR LF, a lone CR and a NUL
// untouched, and a line typed in UTF-8.
const mixed = Buffer.from('ZoneNumber\t3\r\n0Name\tCaf\xe9 \xc3\xa9t\xc3\xa9\r\n0Description\tA\rB\x00C\r\n' +
  '0North\t1\r\n1Name\tK\xf6nigsweg\r\n1South\t0\r\n\r\n', 'latin1');
const typedLine = '1Description\tStraße — nach Süden';
const mixedEdited = Buffer.concat([
  mixed.subarray(0, mixed.indexOf('1South')),
  Buffer.from(typedLine + '\r\n', 'utf8'),
  mixed.subarray(mixed.indexOf('1South')),
]);

test('the text keeps its bytes: CR LF, Latin-1, a lone CR and a NUL shown; the edited walk is the native one', async () => {
  const input = Buffer.from('look\nn\nlook\nload\nlook\n');
  await withPage(async (page) => {
    await openInEditor(page, mixed);
    const lines = await editorText(page);
    assert.equal(lines[1], '0Name\tCafé été');
    assert.equal(await page.locator('#editor .cm-lone-cr').count(), 1);
    assert.equal(await page.locator('#editor .cm-specialChar').count(), 1);  // the NUL
    await cursorToLineEnd(page, 5);
    await page.keyboard.type('\n' + typedLine);
    await page.click('#walk-again');
    for (const line of input.toString().trimEnd().split('\n')) {
      for (;;) {
        await waitForState(page, ['key', 'line']);
        if (await page.evaluate(() => document.body.dataset.state) === 'line') break;
        await page.keyboard.press('Space');
      }
      await page.fill('#command', line);
      await page.press('#command', 'Enter');
    }
    await waitForState(page, ['line']);
    const out = await page.$$eval('#console .out', (spans) => spans.map((s) => s.textContent).join(''));
    const native = nativeWalk(mixedEdited, input);
    assert.equal(out, native.slice(0, out.length));
    assert.ok(out.length > native.length - 40, 'the walk went as far as the native one');
    // The link holds the bytes themselves.
    await page.click('#copy-link');
    await page.waitForFunction(() => location.hash.startsWith('#zone='));
    assert.equal(gunzipLink(await page.evaluate(() => location.href)).compare(mixedEdited), 0);
  });
});

test('a link opens the zone it holds in a new page; a bad link is refused and the page works', async () => {
  let link;
  await withPage(async (page) => {
    await openInEditor(page, realLikeZone);
    await page.click('#copy-link');
    await page.waitForFunction(() => location.hash.startsWith('#zone='));
    link = await page.evaluate(() => location.href);
    assert.ok(link.length < 12000, `the link is ${link.length} characters`);
  });
  await withPage(async (page) => {
    await page.waitForSelector('#editor .cm-line');
    await page.waitForFunction(() => /^# Saltmarsh|^\S/.test(document.querySelector('#editor .cm-line').textContent));
    await waitForState(page, ['key', 'line']);
    assert.equal(await page.evaluate(() => location.hash), '#' + link.split('#')[1]);
    // The zone it opened, put in a link again, is the same zone.
    await page.evaluate(() => history.replaceState(null, '', location.href.replace(/#.*$/, '')));
    await page.click('#copy-link');
    await page.waitForFunction(() => location.hash.startsWith('#zone='));
    assert.equal(gunzipLink(await page.evaluate(() => location.href)).compare(realLikeZone), 0);
  }, { url: link });
  const bomb = zlib.gzipSync(Buffer.alloc(64 * 1024 * 1024, 0x41), { level: 9 }).toString('base64url');
  const cases = {
    'cut short': link.slice(0, link.length - 40),
    garbage: pageUrl + '#zone=zone.txt:@@@not*base64',
    'not gzip': pageUrl + '#zone=zone.txt:' + Buffer.from('plain text').toString('base64url'),
    'a zip bomb': pageUrl + '#zone=zone.txt:' + bomb,
    'too long': pageUrl + '#zone=zone.txt:' + 'A'.repeat(1100 * 1024),
  };
  for (const [what, url] of Object.entries(cases)) {
    await withPage(async (page) => {
      await page.waitForFunction(() => /link holds no zone/.test(document.querySelector('#editor-note').textContent),
        null, { timeout: 10000 });
      // The page still works: the example opens.
      await page.click('#example');
      await page.waitForFunction(() => document.querySelectorAll('#editor .cm-line').length > 10);
      await waitForState(page, ['key']);
    }, { url }).catch((error) => {
      error.message = what + ': ' + error.message;
      throw error;
    });
  }
});

test('an area file dropped is imported: the editor holds zoneimport\'s zone, the walk is the native one, the import\'s warning is a finding', async () => {
  const name = 'doors_and_keys.wld';
  const area = fs.readFileSync(path.join(root, 'tests/import', name));
  const input = Buffer.from('look\nn\nlook\n');
  const native = nativeImportAndWalk(name, area, input);
  await withPage(async (page) => {
    await dropFile(page, name, area);
    await page.waitForFunction(() => /imported as a zone/.test(document.querySelector('#editor-note').textContent));
    assert.match(await page.textContent('#editor-note'),
      /^doors_and_keys\.wld imported as a zone: 4 rooms, 6 exits and 3 doors; 1 warning/);
    assert.equal(await page.textContent('#zone-name'), 'doors_and_keys.txt, imported from doors_and_keys.wld');
    // The start-up report, its pause, and then the first room, byte for byte.
    await waitForState(page, ['key']);
    await page.keyboard.press('Space');
    await waitForState(page, ['line']);
    const first = await page.$$eval('#console .out', (spans) => spans.map((s) => s.textContent).join(''));
    assert.match(first, /The Lantern Gate/);
    assert.equal(first, native.walk.slice(0, first.length));
    for (const line of input.toString().trimEnd().split('\n')) {
      for (;;) {
        await waitForState(page, ['key', 'line']);
        if (await page.evaluate(() => document.body.dataset.state) === 'line') break;
        await page.keyboard.press('Space');
      }
      await page.fill('#command', line);
      await page.press('#command', 'Enter');
    }
    await waitForState(page, ['line']);
    const out = await page.$$eval('#console .out', (spans) => spans.map((s) => s.textContent).join(''));
    assert.equal(out, native.walk.slice(0, out.length));
    assert.ok(out.length > native.walk.length - 40, 'the walk went as far as the native one');
    // The editor's text, without the hints after the exits.
    const text = await page.evaluate(() => [...document.querySelectorAll('#editor .cm-line')].map((line) => {
      const copy = line.cloneNode(true);
      for (const hint of copy.querySelectorAll('.cm-inlay-hint')) hint.remove();
      return copy.textContent;
    }));
    assert.deepEqual(text, native.zone.toString('latin1').split('\n'));
    // The import's warning comes first among the findings, at the area's line; the map is the zone's.
    await page.waitForFunction(() => /passed over/.test(document.querySelector('#findings').textContent));
    assert.equal(await page.textContent('#findings li:first-child .line'), 'doors_and_keys.wld:1');
    assert.match(await page.textContent('#findings li:first-child'), /\[-Warea-passed-over\]/);
    await page.waitForFunction(() => /; the import, 1 warning$/.test(document.querySelector('#findings-summary').textContent));
    await page.waitForSelector('#map g[data-room="3"]', { state: 'attached' });
    // The link holds the zone, as the editor does.
    await page.click('#copy-link');
    await page.waitForFunction(() => location.hash.startsWith('#zone='));
    assert.equal(gunzipLink(await page.evaluate(() => location.href)).compare(native.zone), 0);
  });
});

test('an area file that does not import shows the import\'s error, and the page works on', async () => {
  const broken = Buffer.from('#1200\nThe Lantern Gate~\nA squat gatehouse.\n~\n12 0 1\nD0\n~\n~\n1 1201\nS\n$\n');
  await withPage(async (page) => {
    await openInEditor(page, zone);
    await dropFile(page, 'gate.wld', broken);
    await page.waitForFunction(() => /does not import/.test(document.querySelector('#editor-note').textContent));
    assert.equal(await page.textContent('#editor-note'), 'gate.wld is an area file that does not import as a zone: ' +
      'gate.wld:9: error: expected the exit\'s three numbers, door flag, key and target room, not \'1 1201\'');
    assert.match(await page.textContent('#console'), /gate\.wld:9: error/);
    // The zone open before stays, and walks.
    assert.equal((await editorText(page))[1], '0Name\tHall');
    await page.click('#pause-hint');
    await waitForState(page, ['line']);
    await page.click('#walk-again');
    await waitForState(page, ['key']);
    await page.keyboard.press('Space');
    await waitForState(page, ['line']);
    assert.match(await page.textContent('#console'), /^Hall$/m);
  });
});

test('the server\'s semantic tokens colour the text: a room\'s digits and an exit\'s number get their classes, anew after an edit', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    await page.waitForSelector('#editor .cm-token-struct');
    // The parts of line 4, 0North<TAB>1, each with its class.
    const parts = (n) => page.evaluate((at) => {
      const line = document.querySelectorAll('#editor .cm-line')[at - 1];
      return [...line.querySelectorAll('[class*="cm-token-"]')].map((s) => [s.className.match(/cm-token-\w+/)[0], s.textContent]);
    }, n);
    assert.deepEqual(await parts(4), [['cm-token-struct', '0'], ['cm-token-property', 'North'],
      ['cm-token-operator', '\t'], ['cm-token-number', '1']]);
    assert.deepEqual((await parts(1))[0], ['cm-token-keyword', 'ZoneNumber']);
    // A line typed is coloured once the typing pauses.
    await cursorToLineEnd(page, 7);
    await page.keyboard.type('\n12East\t0');
    await page.waitForFunction(() => document.querySelectorAll('#editor .cm-line')[7].querySelector('.cm-token-number'));
    assert.deepEqual(await parts(8), [['cm-token-struct', '12'], ['cm-token-property', 'East'],
      ['cm-token-operator', '\t'], ['cm-token-number', '0']]);
    // Each colour stands at least 4.5:1 on the editor's background.
    const contrasts = await page.evaluate(() => {
      const luminance = (rgb) => {
        const [r, g, b] = rgb.match(/\d+/g).map(Number).map((c) => c / 255)
          .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const background = luminance(getComputedStyle(document.querySelector('#editor-pane')).backgroundColor);
      return [...document.querySelectorAll('#editor [class*="cm-token-"]')].map((span) => {
        const ink = luminance(getComputedStyle(span).color);
        return [span.className, (Math.max(ink, background) + 0.05) / (Math.min(ink, background) + 0.05)];
      });
    });
    assert.ok(contrasts.length >= 8);
    for (const [name, ratio] of contrasts) assert.ok(ratio >= 4.5, `${name}: ${ratio.toFixed(2)}:1`);
  });
});

test('the map follows the text, the cursor\'s room is framed, and a click on a room moves the cursor', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    await page.waitForSelector('#map g[data-room="1"]', { state: 'attached' });
    await cursorToLineEnd(page, 7);
    await page.keyboard.type('\n2Name\tCellar\n2Up\t1\n1Down\t2');
    await page.waitForSelector('#map g[data-room="2"]', { state: 'attached', timeout: 5000 });
    await page.locator('#editor .cm-line').nth(1).click();  // 0Name
    await page.waitForFunction(() => document.querySelector('#map').shadowRoot.querySelector('g[data-room="0"].pointed') ||
      /room 0\b/.test(document.querySelector('#where').textContent));
    await page.locator('#map g[data-room="2"]').dispatchEvent('click');
    await page.waitForFunction(() => document.querySelector('#editor .cm-activeLine').textContent === '2Name\tCellar');
    // With Shift, the click is /goto in the walk.
    await page.click('#pause-hint');
    await waitForState(page, ['line']);
    await page.locator('#map g[data-room="2"]').dispatchEvent('click', { shiftKey: true });
    await page.waitForFunction(() => /\/goto 2/.test(document.querySelector('#console').textContent));
  });
});

test('markup and script in names and descriptions stay text, in the editor, the hover, the findings and the map', async () => {
  const hostile = Buffer.from('ZoneNumber\t3\n0Name\t<img src=x onerror=alert(1)>\n0Description\t<script>alert(2)</script>\n' +
    '0North\t1\n1Name\t"><svg onload=alert(3)>\n1Nrth\t<b>bold</b>\n\n');
  await withPage(async (page) => {
    await openInEditor(page, hostile);
    await page.waitForSelector('#findings li');
    await page.waitForSelector('#map g[data-room="1"]', { state: 'attached' });
    await page.locator('#editor .cm-line').nth(3).hover();
    await page.waitForTimeout(600);
    const planted = await page.evaluate(() => document.querySelectorAll('img:not(.cm-widgetBuffer), b, body svg').length +
      document.querySelector('#map').shadowRoot.querySelectorAll('img, script, b, foreignObject').length);
    assert.equal(planted, 0);
    assert.match(await page.textContent('#editor'), /<img src=x onerror=alert\(1\)>/);
  });
});

// A file handle as Chromium gives one for a dropped file, standing in for a file on disk:
// window.standInFile holds its bytes.
function standInHandle(page) {
  return page.addInitScript(() => {
    window.standInFile = null;
    DataTransferItem.prototype.getAsFileSystemHandle = async () => ({
      kind: 'file',
      getFile: async () => new File([window.standInFile], 'zone.txt', { lastModified: window.standInStamp || 1 }),
    });
  });
}

test('a file followed: changed on disk, the editor, the findings and the map change', async () => {
  await withPage(async (page) => {
    await page.evaluate((data) => { window.standInFile = new Uint8Array(data); }, [...zone]);
    await openInEditor(page, zone);
    await page.waitForSelector('#map g[data-room="1"]', { state: 'attached' });
    assert.equal(await page.isDisabled('#follow'), false);
    await page.click('#follow');
    const changed = Buffer.concat([zone.subarray(0, zone.length - 1), Buffer.from('1Up\t2\n2Name\tRoof\n2Down\t1\n2East\t9\n\n')]);
    await page.evaluate((data) => {
      window.standInFile = new Uint8Array(data);
      window.standInStamp = 2;
    }, [...changed]);
    await page.waitForSelector('#map g[data-room="2"]', { state: 'attached', timeout: 5000 });
    await page.waitForFunction(() => /room 9/.test(document.querySelector('#findings').textContent));
    assert.equal((await editorText(page))[8], '2Name\tRoof');
  }, { setUp: standInHandle });
});

// Pastes `text` into the editor as the browser's own paste would.
function paste(page, text) {
  return page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document.querySelector('#editor .cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// Milliseconds from a key press to the frame painted after it.
async function keyToPaint(page, key) {
  await page.evaluate(() => {
    window.painted = new Promise((resolve) => {
      document.addEventListener('keydown', () => {
        const down = performance.now();
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - down), 0));
      }, { once: true, capture: true });
    });
  });
  await page.keyboard.press(key);
  return page.evaluate(() => window.painted);
}

test('past the limit a paste is refused with a message; a line of a million characters is taken, and typing stays quick', async (t) => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    await cursorToLineEnd(page, 2);
    await page.evaluate(() => { window.huge = 'x'.repeat(50 * 1024 * 1024); });
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', window.huge);
      document.querySelector('#editor .cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => /holds at most 2,097,152 characters/.test(document.querySelector('#editor-note').textContent));
    assert.equal((await editorText(page))[1], '0Name\tHall');
    await page.evaluate(() => { delete window.huge; });
    await paste(page, ' ' + 'y'.repeat(1000 * 1000));
    await page.waitForFunction(() => document.querySelector('#findings-summary').textContent !== '');
    const times = [];
    for (const key of ['z', 'z', 'Backspace', 'Backspace']) {
      times.push(await keyToPaint(page, key));
      await page.waitForTimeout(150);
    }
    t.diagnostic(`keystroke to paint on a line of a million characters: ${times.map((ms) => ms.toFixed(1)).join(', ')} ms`);
    assert.ok(Math.max(...times) < 250, `keystroke to paint: ${times}`);
    // The walk still starts, from the edited text.
    await page.click('#walk-again');
    await waitForState(page, ['key']);
    // A file of 50 MB dropped is refused; the zone before it stays.
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['0Name\tBig\n'.repeat(5 * 1024 * 1024)], 'big.txt'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => /big\.txt holds 52,428,800 bytes; the editor holds at most/.test(document.querySelector('#editor-note').textContent));
    assert.match(await page.textContent('#zone-name'), /^zone\.txt/);
    assert.equal((await editorText(page))[0], 'ZoneNumber\t3');
  });
});

test('figures and screenshots: a 1058-line zone edited, to its squiggles, its map, and the paint', async (t) => {
  const lines = realLikeZone.toString('latin1').split('\n');
  const big = [];
  while (big.length < 1058) big.push(...lines.filter((l) => l !== '').slice(0, 1058 - big.length));
  // Line 4 holds a mistyped key: typing its last letter mends it, and Backspace brings it back.
  big.splice(3, 1, '0Nort\t1');
  const bigZone = Buffer.from(big.join('\n') + '\n\n', 'latin1');
  await withPage(async (page) => {
    await openInEditor(page, bigZone);
    await page.waitForSelector('#map svg', { state: 'attached' });
    await page.locator('#editor .cm-line').nth(3).click();
    await page.keyboard.press('Home');
    for (let i = 0; i < '0Nort'.length; i++) await page.keyboard.press('ArrowRight');
    const before = await page.locator('#editor .cm-lintRange').count();
    const squiggles = [];
    const maps = [];
    const paints = [];
    for (let i = 0; i < 3; i++) {
      await page.evaluate(() => { window.oldMap = document.querySelector('#map').shadowRoot.querySelector('svg'); });
      const start = Date.now();
      paints.push(await keyToPaint(page, i % 2 ? 'Backspace' : 'h'));
      await page.waitForFunction(([n, mended]) => {
        const now = document.querySelectorAll('#editor .cm-lintRange').length;
        return mended ? now < n : now === n;
      }, [before, i % 2 === 0]);
      squiggles.push(Date.now() - start);
      await page.waitForFunction(() => document.querySelector('#map').shadowRoot.querySelector('svg') !== window.oldMap);
      maps.push(Date.now() - start);
      await page.waitForTimeout(400);
    }
    t.diagnostic(`edit to squiggles: ${squiggles.join(', ')} ms; edit to map: ${maps.join(', ')} ms; ` +
      `keystroke to paint: ${paints.map((p) => p.toFixed(1)).join(', ')} ms`);
    const shots = process.env.QUORBUILDER_SHOTS;
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: path.join(shots, 'page-1280x800.png') });
    }
  });
  const shots = process.env.QUORBUILDER_SHOTS;
  if (shots) {
    await withPage(async (page) => {
      await openInEditor(page, realLikeZone);
      await page.screenshot({ path: path.join(shots, 'phone-390x844-editor.png') });
      await page.click('#tabs button[data-tab="side"]');
      await page.waitForSelector('#map svg', { state: 'attached' });
      await page.screenshot({ path: path.join(shots, 'phone-390x844-map.png') });
    }, { viewport: { width: 390, height: 844 } });
  }
});

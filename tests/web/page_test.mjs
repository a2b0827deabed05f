// quorbuilder.html in headless Chromium, opened from file:// as a builder opens it: the walk's
// console against the native programs' output byte for byte, and what the page adds around it.
// Run with node --test; the environment names what it tests:
//   QUORBUILDER_PAGE     the page (default build-web/quorbuilder.html)
//   QUORBUILDER_NATIVE   a native quorbuilder to compare with (default build/quorbuilder)
//   ZONECHECK_NATIVE     a native zonecheck to compare with (default build/zonecheck)
//   CHROMIUM             the browser (default: chromium on PATH)
//   QUORBUILDER_SCREENSHOT  where to save a screenshot of a real-like zone's walk, if set
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const fromRoot = (name, fallback) => path.resolve(root, process.env[name] || fallback);
const pagePath = fromRoot('QUORBUILDER_PAGE', 'build-web/quorbuilder.html');
const quorbuilder = fromRoot('QUORBUILDER_NATIVE', 'build/quorbuilder');
const zonecheck = fromRoot('ZONECHECK_NATIVE', 'build/zonecheck');
const quorbuilderCases = path.join(root, 'tests/e2e/quorbuilder');
const zonecheckCases = path.join(root, 'tests/e2e/zonecheck');
// The page's own decoding of the programs' bytes, to read the native output as it reads it.
const { decodeBytes } = createRequire(import.meta.url)(path.join(root, 'src/web/byte_text.js'));

// ---- the native programs

function scratchDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'quorbuilder-page-'));
}

// Runs a native program in a fresh folder holding `files`; its output as the page shows text.
function runNative(program, args, files, input = Buffer.alloc(0)) {
  const dir = scratchDir();
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const run = spawnSync(program, args, { cwd: dir, input });
  fs.rmSync(dir, { recursive: true });
  assert.equal(run.error, undefined, String(run.error));
  return { out: decodeBytes(run.stdout), err: decodeBytes(run.stderr), status: run.status };
}

// ---- the browser

let browser;
before(async () => {
  const executablePath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({
    executablePath,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic'],
  });
});
after(() => browser && browser.close());

const pageUrl = pathToFileURL(pagePath).href;

// Opens `url` in a fresh context and runs `body` on the page; then checks that the page made no
// request but for its own file, and said nothing on the browser's console as an error.
async function withPage(body, { url = pageUrl, setUp, allowErrors = false } = {}) {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  const requests = [];
  const blocked = new Set();  // stopped by the page's Content Security Policy before they left
  const errors = [];
  context.on('request', (request) => requests.push(request.url()));
  context.on('requestfailed', (request) => {
    if (/^csp$|BLOCKED_BY_CSP/.test(request.failure().errorText)) blocked.add(request.url());
  });
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (setUp) await setUp(page);
  try {
    await page.goto(url);
    await body(page);
  } finally {
    await context.close();
  }
  const own = requests.filter((r) => r !== url && !blocked.has(r) && !r.startsWith('blob:') &&
    !r.startsWith('data:'));
  assert.deepEqual(own, [], 'requests beyond the page itself');
  if (!allowErrors) assert.deepEqual(errors, [], 'errors on the browser console');
  return { requests, errors };
}

const state = (page) => page.evaluate(() => document.body.dataset.state);

// Waits until the page is in one of `states`, and gives back which.
async function waitForState(page, states) {
  const handle = await page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state)
    && document.body.dataset.state, states, { timeout: 10000 });
  return handle.jsonValue();
}

// Waits for the pause, presses its key, and waits for the prompt.
async function passThePause(page) {
  await waitForState(page, ['key']);
  await page.keyboard.press('Enter');
  await waitForState(page, ['line']);
}

// Drops a file of `bytes` named `name` on the page, as a file dragged from a folder is.
function dropFile(page, name, bytes) {
  return page.evaluate(([fileName, data]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], fileName));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, [name, [...bytes]]);
}

// The console's text: the program's standard output and standard error, apart from what was
// typed and the page's own notes.
function consoleText(page) {
  return page.evaluate(() => {
    const text = (kind) => [...document.querySelectorAll('#console .' + kind)].map((s) => s.textContent).join('');
    return { out: text('out'), err: text('err'), notes: text('note') };
  });
}

// Types the lines of `input` (bytes) at the console, each once the walk waits for a line, and
// answers each pause with a key; a last line without its LF goes with Ctrl+D, as on a
// terminal. Then ends the input (Ctrl+D on an empty line) and waits for the walk to end.
async function typeTranscript(page, input) {
  const waitForLine = async () => {
    for (;;) {
      const now = await waitForState(page, ['key', 'line', 'ended']);
      if (now !== 'key') return now;
      await page.keyboard.press('Space');
    }
  };
  const lines = Buffer.from(input).toString('utf8').split('\n');
  const last = lines.pop();
  for (const line of lines) {
    if (await waitForLine() === 'ended') return;  // what follows "quit" is never read
    await page.fill('#command', line);
    await page.press('#command', 'Enter');
  }
  if (last !== '' && await waitForLine() !== 'ended') {
    await page.fill('#command', last);
    await page.press('#command', 'Control+D');
  }
  while (await waitForLine() !== 'ended') await page.press('#command', 'Control+D');
}

// ---- the walk, byte for byte

// The transcripts that walk a zone.txt with typed input; those about the command line, a
// missing or unreadable zone file, or a broken standard input or output have no page form.
function walkCases() {
  const names = fs.readdirSync(quorbuilderCases).sort();
  const cases = [];
  for (const name of names) {
    const dir = path.join(quorbuilderCases, name);
    const has = (file) => fs.existsSync(path.join(dir, file));
    if (has('command') || has('stdin_closed') || has('stdin_folder') || has('stdout_full')) continue;
    if (!has('zone.txt') || !fs.statSync(path.join(dir, 'zone.txt')).isFile()) continue;
    cases.push({
      name,
      zone: fs.readFileSync(path.join(dir, 'zone.txt')),
      input: has('input') ? fs.readFileSync(path.join(dir, 'input')) : Buffer.alloc(0),
    });
  }
  return cases;
}

// Zones with bytes the transcripts lack: Latin-1 and UTF-8 side by side, a byte order mark,
// a CR that ends no line, a UTF-8 character cut by the line's end.
const byteCases = [
  {
    name: 'latin-1 and utf-8 text',
    zone: Buffer.from('0Name\tCaf\xe9 \xc3\xa9t\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x90\x9f\n' +
      '0Description\tSt\xe4dt \xff\xfe end\xe2\x80\n0North\t1\n1Name\tK\xf6nigsweg\n\n\n', 'latin1'),
    input: Buffer.from('look\nn\nexits\nquit\n'),
  },
  {
    name: 'byte order mark and lone CR',
    zone: Buffer.from('\xef\xbb\xbfZoneNumber\t4\n0Name\tHall\r\r\n0Description\tA\rB\n\n', 'latin1'),
    input: Buffer.from('look\ninfo\n'),
  },
];

describe('the walk shows what the native quorbuilder prints', () => {
  for (const c of [...walkCases(), ...byteCases]) {
    test(c.name, async () => {
      const native = runNative(quorbuilder, [], { 'zone.txt': c.zone }, c.input);
      await withPage(async (page) => {
        await dropFile(page, 'zone.txt', c.zone);
        await typeTranscript(page, c.input);
        const shown = await consoleText(page);
        assert.equal(shown.out, native.out);
        assert.equal(shown.err, native.err);
      });
    });
  }
});

// ---- what the page adds

const exampleZone = fs.readFileSync(path.join(root, 'examples/zone.txt'));

test('the pause waits for one key, which is no input; Shift alone is no key', async () => {
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', exampleZone);
    assert.equal(await waitForState(page, ['key']), 'key');
    assert.match((await consoleText(page)).out, /Press any key to continue \. \. \.$/);
    await page.keyboard.press('Shift');
    await page.waitForTimeout(100);
    assert.equal(await state(page), 'key');
    await page.keyboard.press('q');  // the key, not "q" for quit
    assert.equal(await waitForState(page, ['line']), 'line');
    const { out } = await consoleText(page);
    assert.match(out, /Press any key to continue \. \. \.\nStarting Emulation Engine\.\.\./);
    assert.match(out, /Harbour Quay\n[^]*\no 120\[12:0\]>\n$/);
    assert.equal(await page.inputValue('#command'), '');
  });
});

test('the command line keeps a history: up and down, and the line begun comes back', async () => {
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', exampleZone);
    await waitForState(page, ['key']);
    await page.keyboard.press('Enter');
    for (const line of ['north', 'look', 'look', 'exits']) {
      await page.fill('#command', line);
      await page.press('#command', 'Enter');
    }
    await page.fill('#command', 'we');
    const recalled = [];
    for (const key of ['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowDown', 'ArrowDown', 'ArrowDown']) {
      await page.press('#command', key);
      recalled.push(await page.inputValue('#command'));
    }
    // "look" twice in a row is one entry; past the oldest, up stays there.
    assert.deepEqual(recalled, ['exits', 'look', 'north', 'north', 'look', 'exits', 'we']);
    await page.press('#command', 'ArrowUp');
    await page.press('#command', 'ArrowUp');
    await page.press('#command', 'Enter');  // "look" again, from the history
    await waitForState(page, ['line']);
    assert.match((await consoleText(page)).out, /(Fish Market\n[^]*){3}o 121\[12:1\]>\n$/);
    const typed = await page.$$eval('#console .typed', (spans) => spans.map((s) => s.textContent).join(''));
    assert.equal(typed, 'north\nlook\nlook\nexits\nlook\n');
  });
});

// A laptop, a narrow window and a phone: the page no wider than the window, even for a long
// file name, and the editor, the console, its command line, the map and the findings each
// wholly inside it; in a window of 800 or less, one pane at a time, chosen by its tab.
for (const [width, height] of [[1366, 768], [800, 900], [390, 844]]) {
test(`the page fits a window of ${width}x${height}`, async () => {
  await withPage(async (page) => {
    await page.setViewportSize({ width, height });
    await dropFile(page, 'harbour_district_of_the_old_town_rebuilt_after_the_great_fire_v2.txt', exampleZone);
    await waitForState(page, ['key']);
    await page.waitForSelector('#findings li', { state: 'attached' });
    const panes = width > 800 ? [[null, ['editor', 'console', 'command', 'map', 'findings-pane']]]
      : [['editor', ['editor']], ['walk', ['console', 'command']], ['side', ['map', 'findings-pane']]];
    for (const [tab, parts] of panes) {
      if (tab) await page.click(`#tabs button[data-tab="${tab}"]`);
      const laidOut = await page.evaluate((shown) => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const inside = (b) => b.left >= 0 && b.top >= 0 && b.right <= innerWidth && b.bottom <= innerHeight;
        const under = (id) => document.elementFromPoint(box(id).left + 5, box(id).top + 5);
        return {
          width: document.documentElement.scrollWidth,
          outside: shown.filter((id) => !inside(box(id)) || box(id).height < 24),
          commandUnder: shown.includes('command') ? under('command').id : 'command',
        };
      }, parts);
      assert.deepEqual(laidOut, { width, outside: [], commandUnder: 'command' }, `the pane ${tab}`);
    }
  });
});
}

test('keyboard alone: the pause leaves Tab and the buttons alone, Esc clears the line, the findings are one stop', async () => {
  const zone = fs.readFileSync(path.join(zonecheckCases, 'several_faults/zone.txt'));
  const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.line);
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', zone);
    await waitForState(page, ['key']);
    await page.waitForSelector('#findings li');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'zoom-out');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'command');
    await page.focus('#save');
    const download = page.waitForEvent('download');
    await page.keyboard.press('Enter');
    assert.equal((await download).suggestedFilename(), 'zone.html');
    assert.equal(await state(page), 'key');
    await page.click('#pause-hint');  // a phone's way past the pause
    await waitForState(page, ['line']);
    await page.keyboard.type('garbage');
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#command'), '');
    // One stop of Tab; down goes to the next finding, Enter chooses it, a letter goes to the line.
    await page.focus('#findings li[tabindex="0"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), '6');
    assert.match(await page.textContent('#where'), /^Line 6: room 0\./);
    assert.equal(await page.locator('#findings li[tabindex="0"]').count(), 1);
    await page.keyboard.press('n');
    assert.equal(await focused(page), 'command');
    assert.equal(await page.inputValue('#command'), 'n');
  });
});

test('of two files dropped quickly, the later one is walked, however long the first takes to read', async () => {
  await withPage(async (page) => {
    await page.evaluate(() => {
      const read = Blob.prototype.arrayBuffer;
      File.prototype.arrayBuffer = function () {
        const bytes = read.call(this);
        return this.name === 'slow.txt' ? new Promise((resolve) => setTimeout(() => resolve(bytes), 300)) : bytes;
      };
    });
    await dropFile(page, 'slow.txt', Buffer.from('0Name\tSlow\n'));
    await dropFile(page, 'quick.txt', Buffer.from('0Name\tQuick\n'));
    await waitForState(page, ['key']);
    await page.waitForTimeout(500);
    assert.match((await consoleText(page)).out, /^(?![^]*slow)[^]*File: quick\.txt\n/);
    assert.match(await page.textContent('#zone-name'), /^quick\.txt/);
  });
});

test('a long walk: a command costs no more at its end than at its start; the view follows the output until scrolled up', async () => {
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', exampleZone);
    await passThePause(page);
    // Milliseconds for each block of 100 commands typed, up to a console of some 130 KB.
    const blocks = await page.evaluate(async () => {
      const input = document.getElementById('command');
      const lineWaits = () => new Promise((resolve) => {
        const watch = new MutationObserver(() => {
          if (document.body.dataset.state === 'line') {
            watch.disconnect();
            resolve();
          }
        });
        watch.observe(document.body, { attributes: true });
      });
      const times = [];
      for (let block = 0; block < 6; block++) {
        const start = performance.now();
        for (let i = 0; i < 100; i++) {
          input.value = 'look';
          input.form.requestSubmit();
          await lineWaits();
        }
        times.push(performance.now() - start);
      }
      return times;
    });
    assert.ok(blocks[5] < 3 * blocks[0] + 100, `ms for each 100 commands: ${blocks.map(Math.round)}`);
    const frames = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const view = () => page.$eval('#console', (pre) => ({ top: pre.scrollTop, bottom: pre.scrollHeight - pre.clientHeight }));
    await frames();
    const atEnd = await view();
    assert.ok(atEnd.bottom - atEnd.top < 24, 'the view is at the output\'s end');
    await page.$eval('#console', (pre) => { pre.scrollTop = 100; });
    await page.fill('#command', 'look');
    await page.press('#command', 'Enter');
    await waitForState(page, ['line']);
    await frames();
    assert.equal((await view()).top, 100);
  });
});

// Where the box of room `n` stands on the map, and whether it is inside the map's pane, once
// the page has drawn its next frame.
function roomOnMap(page, n) {
  return page.evaluate(async (room) => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const group = document.getElementById('map').shadowRoot.querySelector(`g[data-room="${room}"]`);
    if (!group) return null;
    const box = group.getBoundingClientRect();
    const pane = document.getElementById('map').getBoundingClientRect();
    return {
      classes: group.getAttribute('class'),
      inView: box.left >= pane.left && box.right <= pane.right && box.top >= pane.top && box.bottom <= pane.bottom,
    };
  }, n);
}

const realLikeZone = fs.readFileSync(path.join(zonecheckCases, 'zone_like_a_real_one/zone.txt'));

test('a click on a room with Shift types /goto N; the room the walk is in is marked and kept in view', async () => {
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', realLikeZone);
    await passThePause(page);
    await page.waitForSelector('#map g[data-room="0"].here', { state: 'attached' });
    const native = runNative(quorbuilder, [], { 'zone.txt': realLikeZone }, Buffer.from('/goto 87\n/goto 2\nn\n'));
    for (const room of [87, 2]) {
      // zoomed in, so that the room stands outside the pane until the map scrolls to it
      await page.click('#zoom-in');
      await page.locator(`#map g[data-room="${room}"]`).dispatchEvent('click', { shiftKey: true });
      await waitForState(page, ['line']);
      const shown = await roomOnMap(page, room);
      assert.match(shown.classes, /\bhere\b/);
      assert.ok(shown.inView, `room ${room} is in view`);
    }
    await page.fill('#command', 'n');
    await page.press('#command', 'Enter');
    await waitForState(page, ['line']);
    const typed = await page.$$eval('#console .typed', (spans) => spans.map((s) => s.textContent).join(''));
    assert.equal(typed, '/goto 87\n/goto 2\nn\n');
    // The clicks were a true walk: what the native program prints for the same lines.
    const out = (await consoleText(page)).out;
    assert.equal(out, native.out.slice(0, out.length));
    // One room is marked, with one frame drawn round it.
    const marked = await page.evaluate(() => ['[data-room].here', '.mark.here'].map((selector) =>
      document.getElementById('map').shadowRoot.querySelectorAll(selector).length));
    assert.deepEqual(marked, [1, 1]);
    assert.match(await page.textContent('#where'), /^Room \d+, level -?\d+/);
    if (process.env.QUORBUILDER_SCREENSHOT) {
      await page.screenshot({ path: process.env.QUORBUILDER_SCREENSHOT });
    }
  });
});

// Rooms 0 to 3 in a ring of east and west exits: the map draws three of its pairs as links and
// the one between rooms 2 and 3 as two stubs, one to each.
const stubZone = Buffer.from(['ZoneNumber\t4', '0Name\tWest End', '1Name\tMiddle', '2Name\tMiddle',
  '3Name\tEast End', '0East\t1', '1West\t0', '1East\t2', '2West\t1', '2East\t3', '3West\t2',
  '3East\t0', '0West\t3'].join('\n') + '\n');

test('a hover on a stub outlines the room it leads to; a click goes there, typing nothing', async () => {
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', stubZone);
    await passThePause(page);
    await page.waitForSelector('#map a[href="#room-3"]', { state: 'attached' });
    await page.locator('#map a[href="#room-3"] line').first().dispatchEvent('mouseover');
    const outlined = await page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const root = document.getElementById('map').shadowRoot;
      const mark = root.querySelector('.mark.target');
      const room = root.querySelector('g[data-room="3"]').getBBox();
      if (!mark) return null;
      const box = mark.getBBox();
      return box.x < room.x && box.y < room.y && box.x + box.width > room.x + room.width &&
        box.y + box.height > room.y + room.height;
    });
    assert.equal(outlined, true, 'room 3 is outlined');
    await page.locator('#map a[href="#room-2"] text').first().dispatchEvent('click');
    const shown = await roomOnMap(page, 2);
    assert.match(shown.classes, /\bpointed\b/);
    assert.ok(shown.inView, 'room 2 is in view');
    assert.equal(await page.evaluate(() => location.hash), '');
    const typed = await page.$$eval('#console .typed', (spans) => spans.map((s) => s.textContent).join(''));
    assert.equal(typed, '');
  });
});

// 200 rooms on five levels, each level a grid of 8 by 5 joined east-west and north-south,
// and a stair up at its corner.
function towerZone() {
  const lines = ['ZoneNumber\t31'];
  for (let n = 0; n < 200; n++) {
    const [x, y, level] = [n % 8, Math.floor(n / 8) % 5, Math.floor(n / 40)];
    lines.push(`${n}Name\tLevel ${level} (${x},${y})`);
    if (x < 7) lines.push(`${n}East\t${n + 1}`, `${n + 1}West\t${n}`);
    if (y < 4) lines.push(`${n}South\t${n + 8}`, `${n + 8}North\t${n}`);
    if (n % 40 === 39 && level < 4) lines.push(`${n}Up\t${n + 40}`, `${n + 40}Down\t${n}`);
  }
  return Buffer.from(lines.join('\n') + '\n');
}

test('zoom keeps the middle of the pane where it is: the map does not jump back to the walk', async () => {
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', towerZone());
    await waitForState(page, ['key']);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#map g[data-room="0"].here', { state: 'attached' });
    await page.click('#zoom-in');
    // Scrolled away from room 0, to the room in the middle of the map's far corner: room 0 is
    // at the bottom left, on the lowest level, and the top right is the corner farthest from it
    // wherever the levels' panels stand.
    const middle = await page.evaluate(() => {
      const host = document.getElementById('map');
      host.scrollTop = 0;
      host.scrollLeft = host.scrollWidth;
      const pane = host.getBoundingClientRect();
      const away = (group) => {
        const box = group.getBoundingClientRect();
        return Math.hypot(box.x + box.width / 2 - (pane.x + pane.width / 2), box.y + box.height / 2 - (pane.y + pane.height / 2));
      };
      const rooms = [...host.shadowRoot.querySelectorAll('g[data-room]')];
      return rooms.reduce((best, room) => (away(room) < away(best) ? room : best)).dataset.room;
    });
    for (const button of ['#zoom-in', '#zoom-out', '#zoom-out']) {
      await page.click(button);
      assert.ok((await roomOnMap(page, middle)).inView, `room ${middle} is in view after ${button}`);
      assert.ok(!(await roomOnMap(page, 0)).inView, `room 0 stays out of view after ${button}`);
    }
  });
});

// In its worker, and in the page itself where the browser gives no worker.
for (const where of ['worker', 'page']) {
test(`the findings are zonecheck's (in the ${where}), and a click shows the room a finding is about`, async () => {
  const zone = fs.readFileSync(path.join(zonecheckCases, 'several_faults/zone.txt'));
  const native = runNative(zonecheck, [], { 'zone.txt': zone }).out.split('\n').filter((l) => l !== '');
  const setUp = where === 'page' ? (page) => page.addInitScript(() => { delete window.Worker; }) : undefined;
  await withPage(async (page) => {
    await dropFile(page, 'zone.txt', zone);
    await page.waitForSelector('#findings li');
    await page.waitForFunction(() => document.querySelector('#findings-summary').textContent !== '');
    const shown = await page.$$eval('#findings li', (items) => items.map((item) =>
      [...item.children].map((part) => part.textContent).join(': ')));
    const summary = await page.textContent('#findings-summary');
    assert.deepEqual([...shown.map((line) => 'zone.txt:' + line), 'zone.txt: ' + summary], native);
    // Line 18, "exit East of room 3 leads to room 250": room 3.
    await page.click('#findings li[data-line="18"]');
    const room = await roomOnMap(page, 3);
    assert.match(room.classes, /\bpointed\b/);
    assert.ok(room.inView);
    // Line 19 is about room 40, which no exit and no map reaches.
    await page.click('#findings li[data-line="19"]');
    assert.match(await page.textContent('#where'), /room 40, which is not on the map/);
  }, { setUp });
});
}

test('the saved page holds the zone and opens straight into it', async () => {
  const zone = Buffer.from('ZoneNumber\t7\n0Name\tT\xfcrmchen \xe2\x80\x94 top\n0Up\t1\n1Name\tRoof\n1Down\t0\n\n', 'latin1');
  const native = runNative(quorbuilder, ['--', '-harbour.txt'], { '-harbour.txt': zone }, Buffer.from('u\n'));
  const saved = path.join(scratchDir(), 'saved.html');
  await withPage(async (page) => {
    await dropFile(page, '-harbour.txt', zone);
    await waitForState(page, ['key']);
    const download = page.waitForEvent('download');
    await page.click('#save');
    assert.equal((await download).suggestedFilename(), '-harbour.html');
    await (await download).saveAs(saved);
  });
  const savedUrl = pathToFileURL(saved).href;
  await withPage(async (page) => {
    await typeTranscript(page, Buffer.from('u\n'));
    assert.equal((await consoleText(page)).out, native.out);
    assert.match(await page.textContent('#zone-name'), /^-harbour\.txt/);
    await page.waitForSelector('#map g[data-room="1"]', { state: 'attached' });
  }, { url: savedUrl });
  fs.rmSync(path.dirname(saved), { recursive: true });
});

// A drop in Chromium gives a handle on the file; this one stands in for it. The test sets the
// file's bytes (null: the file is gone), and may hold its reads back until it lets them go.
function standInHandle(page) {
  return page.addInitScript(() => {
    window.standInFile = null;
    window.standInHeld = null;  // a promise that reads wait for
    DataTransferItem.prototype.getAsFileSystemHandle = async () => ({
      kind: 'file',
      getFile: async () => {
        if (window.standInHeld) await window.standInHeld;
        if (!window.standInFile) throw new DOMException('gone', 'NotFoundError');
        return new File([window.standInFile], 'zone.txt');
      },
    });
  });
}

function setStandInFile(page, bytes) {
  return page.evaluate((data) => {
    window.standInFile = data && new Uint8Array(data);
  }, bytes && [...bytes]);
}

test('load reads the file anew where the browser gives a handle, and says so where not', async () => {
  const before = Buffer.from('0Name\tHall\n0North\t1\n1Name\tAttic\n1South\t0\n\n');
  const edited = Buffer.from('0Name\tGreat Hall\n0North\t1\n1Name\tAttic\n1South\t0\n1East\t7\n\n\n\n');
  await withPage(async (page) => {
    await setStandInFile(page, before);
    await dropFile(page, 'zone.txt', before);
    await passThePause(page);
    await setStandInFile(page, edited);
    await page.fill('#command', 'load');
    await page.press('#command', 'Enter');
    await passThePause(page);
    const { out } = await consoleText(page);
    assert.match(out, /Number of Lines: 7\tFile: zone\.txt\n[^]*\nGreat Hall\n/);
    // The map and findings are the edited zone's: the exit East of room 1 into a free slot.
    await page.waitForSelector('#findings li[data-line="5"]');
    await setStandInFile(page, null);
    await page.fill('#command', 'load');
    await page.press('#command', 'Enter');
    await waitForState(page, ['key']);
    assert.match((await consoleText(page)).out,
      /Cannot read zone file "zone\.txt": No such file or directory\nWaiting for User Intervention\.\.\.\n\nPress any key to continue \. \. \.$/);
  }, { setUp: standInHandle });

  // A file chosen without a handle: Chromium cannot read it again once it has changed.
  const dir = scratchDir();
  const file = path.join(dir, 'zone.txt');
  fs.writeFileSync(file, before);
  await withPage(async (page) => {
    await page.setInputFiles('#file-input', file);
    await passThePause(page);
    fs.writeFileSync(file, edited);
    await page.fill('#command', 'load');
    await page.press('#command', 'Enter');
    await waitForState(page, ['key']);
    const { out, notes } = await consoleText(page);
    assert.match(notes, /cannot read zone\.txt again/);
    assert.equal(out.match(/Number of Lines: (\d+)/g).join(), 'Number of Lines: 4,Number of Lines: 4');
  });
  fs.rmSync(dir, { recursive: true });
});

test('a line typed ahead of the pause is the next command: the pause does not wait', async () => {
  const zone = fs.readFileSync(path.join(quorbuilderCases, 'load_keeps_the_room/zone.txt'));
  const native = runNative(quorbuilder, [], { 'zone.txt': zone }, Buffer.from('n\nload\nlook\n'));
  await withPage(async (page) => {
    await setStandInFile(page, zone);
    await dropFile(page, 'zone.txt', zone);
    await passThePause(page);
    await page.fill('#command', 'n');
    await page.press('#command', 'Enter');
    await waitForState(page, ['line']);
    // "load" waits for its read of the file while "look" is typed: it is typed ahead.
    await page.evaluate(() => {
      window.standInHeld = new Promise((resolve) => {
        window.letReadsGo = resolve;
      });
    });
    for (const line of ['load', 'look']) {
      await page.fill('#command', line);
      await page.press('#command', 'Enter');
    }
    await page.evaluate(() => window.letReadsGo());
    assert.equal(await waitForState(page, ['key', 'line']), 'line');
    const out = (await consoleText(page)).out;
    assert.equal(out, native.out.slice(0, out.length));
    assert.match(out, /Press any key to continue \. \. \.\nStarting Emulation Engine[^]*o 41\[4:1\]>\n$/);
  }, { setUp: standInHandle });
});

test('a load that reads its file after another zone has opened leaves that zone alone', async () => {
  const zone = Buffer.from('ZoneNumber\t3\n0Name\tHall\n\n');
  await withPage(async (page) => {
    await setStandInFile(page, zone);
    await dropFile(page, 'zone.txt', zone);
    await passThePause(page);
    await page.evaluate(() => {
      window.standInHeld = new Promise((resolve) => {
        window.letReadsGo = resolve;
      });
    });
    await setStandInFile(page, Buffer.from('ZoneNumber\t3\n0Name\tHall, edited\n\n'));
    await page.fill('#command', 'load');
    await page.press('#command', 'Enter');
    await page.click('#example');
    await waitForState(page, ['key']);
    await page.waitForSelector('#findings li');
    await page.evaluate(() => window.letReadsGo());
    await page.waitForTimeout(500);
    const title = await page.evaluate(() => document.getElementById('map').shadowRoot.querySelector('svg text').textContent);
    assert.match(title, /^Zone 12 /);
    assert.equal(await page.locator('#findings li').count(), 1);
  }, { setUp: standInHandle });
});

test('nothing leaves the machine: the page may not fetch or connect', async () => {
  const { errors } = await withPage(async (page) => {
    await page.click('#example');
    await waitForState(page, ['key']);
    const tried = await page.evaluate(async () => {
      const results = [];
      results.push(await fetch('http://127.0.0.1:9/').then(() => 'sent', () => 'refused'));
      results.push(await new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve('sent');
        image.onerror = () => resolve('refused');
        image.src = 'http://127.0.0.1:9/x.png';
      }));
      return results;
    });
    assert.deepEqual(tried, ['refused', 'refused']);
  }, { allowErrors: true });
  // The refusals are the page's Content Security Policy, and they are all that was said.
  assert.ok(errors.length > 0 && errors.every((e) => /Content Security Policy/.test(e)), errors.join('\n'));
});

test('the page runs its own scripts alone: a script or handler slipped into it does not run', async () => {
  const { errors } = await withPage(async (page) => {
    await page.click('#example');
    await waitForState(page, ['key']);
    const ran = await page.evaluate(() => {
      window.slipped = [];
      const script = document.createElement('script');
      script.textContent = 'window.slipped.push("script")';
      document.body.append(script);
      const button = document.createElement('button');
      button.setAttribute('onclick', 'window.slipped.push("handler")');
      document.body.append(button);
      button.click();
      button.remove();
      return window.slipped;
    });
    assert.deepEqual(ran, []);
  }, { allowErrors: true });
  assert.ok(errors.length > 0 && errors.every((e) => /Content Security Policy/.test(e)), errors.join('\n'));
});

test('figures: a 1000-line zone, from its drop to the first room shown', async (t) => {
  const zone = realLikeZone;
  await withPage(async (page) => {
    await page.waitForFunction(() => document.body.dataset.state === 'empty');
    const figures = await page.evaluate(async (data) => {
      const bytes = new Uint8Array(data);
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const until = (test) => new Promise((resolve) => {
        if (test()) return resolve();
        const watch = new MutationObserver(() => {
          if (test()) {
            watch.disconnect();
            resolve();
          }
        });
        watch.observe(document.body, { attributes: true, childList: true, subtree: true });
      });
      const start = performance.now();
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], 'zone.txt'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      await until(() => document.body.dataset.state === 'key');
      await frame();
      const paused = performance.now();
      document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
      await until(() => document.body.dataset.state === 'line');
      await frame();
      const roomShown = performance.now();
      await until(() => document.getElementById('map').shadowRoot.querySelector('svg'));
      await frame();
      const mapShown = performance.now();
      return { toPause: paused - start, keyToRoom: roomShown - paused, toRoom: roomShown - start, toMap: mapShown - start };
    }, [...zone]);
    const lines = zone.toString('latin1').split('\n').length - 1;
    t.diagnostic(`${lines}-line zone: drop to pause ${figures.toPause.toFixed(1)} ms, key to first room ` +
      `${figures.keyToRoom.toFixed(1)} ms, drop to first room with the key at once ${figures.toRoom.toFixed(1)} ms, ` +
      `drop to map ${figures.toMap.toFixed(1)} ms`);
    const size = fs.statSync(pagePath).size;
    t.diagnostic(`page: ${size} bytes`);
    // Downloaded whole, and shared on forums: kept under 680 KB, the editor, the language server
    // and the area importer in it.
    assert.ok(size < 680 * 1000, `the page is ${size} bytes`);
  });
});
